#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Button.h"

namespace GAME {

// What a button does when clicked, with the name of its handler ("Class.Method"): scripted
// sessions and tests press buttons by that name. Written with GAME_CLICK, which spells the name
// and the call from the same tokens, so the two cannot drift apart.
struct ClickBinding {
    std::string handler;
    std::function<void()> onClick;

    void BindTo(engine::Button& button) const { button.Bind(handler, onClick); }

    // The object converts to the class the handler is named after: one of a derived class does,
    // one of an unrelated or a base class does not compile.
    template <class Class>
    static ClickBinding Of(std::string_view handler, Class* object, void (*call)(Class*)) {
        return {std::string(handler), [object, call] { call(object); }};
    }
};

}  // namespace GAME

// GAME_CLICK(PauseForm, OnResumeClick, form): the binding "PauseForm.OnResumeClick", which calls
// form->OnResumeClick().
#define GAME_CLICK(Class, Method, object)                       \
    ::GAME::ClickBinding::Of<Class>(#Class "." #Method, object, \
                                    [](Class* target) { target->Method(); })
