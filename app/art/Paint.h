#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/art/Rgba.h"
#include "engine/Vec2.h"

namespace art {

// What fills a shape: a solid colour, or a linear or (elliptical) radial gradient given in design
// units. Gradients are looked up in a table interpolated in premultiplied form, so fading to
// transparent never passes through a dark fringe.
class Paint {
  public:
    struct Stop {
        float at;
        Rgba colour;
    };
    // Straight colour and alpha of one pixel, interpolated in premultiplied form.
    struct Sample {
        float r, g, b, a;
        std::uint32_t rgb;  // the colour rounded to 0x00RRGGBB, for blending over opaque ground
    };

    Paint(Rgba colour);  // NOLINT: a colour is the common paint, so it converts implicitly
    static Paint Linear(engine::Vec2 from, engine::Vec2 to, std::initializer_list<Stop> stops);
    static Paint Radial(engine::Vec2 centre, engine::Vec2 radius,
                        std::initializer_list<Stop> stops);

    // Samples along a row: n pixels from x0 in steps of dx, all at height y. A paint that does not
    // change along x writes only out[0] and answers true: the sample holds for the whole row.
    bool Row(float x0, float y, float dx, int n, Sample* out) const;
    // For a radial paint whose middle is fully transparent: the x range at height y where nothing
    // would be painted, so that vignettes skip their clear centre. False when there is none.
    bool ClearSpan(float y, float& from, float& to) const;

  private:
    enum class Kind { SOLID, LINEAR, RADIAL };
    static constexpr int TABLE_SIZE = 1024;

    Paint(Kind kind, engine::Vec2 origin, engine::Vec2 axis, std::initializer_list<Stop> stops);

    Kind kind_;
    engine::Vec2 origin_;
    engine::Vec2 axis_;  // linear: direction over length squared; radial: 1 / radius
    std::vector<Sample> table_;
    float clear_ = 0;  // the table is fully transparent below this position
};

}  // namespace art
