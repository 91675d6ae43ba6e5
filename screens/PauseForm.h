#pragma once

#include "screens/SwitchesView.h"

namespace GAME {

// Opens when the player pauses: resume, home (the unfinished game is given up), restart,
// music and sound switches, rate.
class PauseForm : public SwitchesView {
  public:
    void OnResumeClick();
    void OnHomeClick();
    void OnResetClick();
    // Resumes, as the resume button does but untracked.
    void OnPressBack() override;
};

}  // namespace GAME
