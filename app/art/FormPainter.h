#pragma once

#include "app/art/Canvas.h"

namespace art {

// Menus, forms and the ranking screen: the framed panel and its ribbon header, ranking rows and
// medals, tabs, result banners, toasts, input fields, the spinner, the gift and the house-ad frame.
// They leave room for the renderer's text and never paint any themselves.
class FormPainter {
  public:
    static void Panel(Canvas& canvas);
    static void Header(Canvas& canvas);
    static void Solid(Canvas& canvas);
    static void Medal(Canvas& canvas, int place);
    static void Row(Canvas& canvas, bool mine);
    static void Tab(Canvas& canvas, bool on);
    static void NewBadge(Canvas& canvas);
    static void Banner(Canvas& canvas, bool completed);
    static void Toast(Canvas& canvas);
    static void Spinner(Canvas& canvas);
    static void Input(Canvas& canvas);
    static void Gift(Canvas& canvas);
    static void AdFrame(Canvas& canvas);
    static void ChatBubble(Canvas& canvas);

  private:
    // A ribbon: a band between x0 and x1 with folded tails behind it, which droop when sad.
    static void Ribbon(Canvas& canvas, float x0, float x1, float top, float height, Rgba colour,
                       float droop);
};

}  // namespace art
