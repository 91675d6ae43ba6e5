#pragma once

#include <vector>

#include "app/art/Canvas.h"

namespace art {

// Full-screen scenery and overlays: the calm play background, the livelier menu background with
// its volcano, the stone strip along the bottom and the alert, danger and flash overlays.
class ScenePainter {
  public:
    static void GameBackground(Canvas& canvas);
    static void MenuBackground(Canvas& canvas);
    static void Stone(Canvas& canvas);
    static void Alert(Canvas& canvas);
    static void Danger(Canvas& canvas);
    static void Flash(Canvas& canvas);

  private:
    // What the two backgrounds are made of, far to near.
    struct Scenery {
        Rgba skyTop, skyMiddle, skyHorizon;
        float horizon;  // share of the height where the sky meets the land
        Rgba haze;      // air colour that distance mixes in
        engine::Vec2 sun;
        float sunRadius;
        std::vector<engine::Vec2> clouds;  // (height, alpha) of each bank
        float farRidge, farHeight, farHaze;
        engine::Vec2 peak;
        float volcanoWidth, volcanoHaze;
        bool erupting;
        float nearRidge, nearHeight, nearHaze;
        std::vector<engine::Vec2> palms;  // (x share, height); they lean towards the middle
        Rgba palmTint;
        float bushes;    // height share of the first row of bushes
        float vignette;  // darkening at the corners
    };

    static void Landscape(Canvas& canvas, const Scenery& scene);
    static void Sky(Canvas& canvas, Rgba top, Rgba middle, Rgba horizon, float horizonY);
    static void Clouds(Canvas& canvas, float y, int seed, int count, float alpha);
    static Path Ridge(float width, float baseY, float height, int seed, int points);
    static void Volcano(Canvas& canvas, engine::Vec2 peak, float width, float baseY, Rgba haze,
                        float hazeAmount, bool smoke);
    static void Palm(Canvas& canvas, engine::Vec2 root, float height, float lean, Rgba tint);
    static void Bushes(Canvas& canvas, float y, float size, int seed, Rgba colour, Rgba light);
};

}  // namespace art
