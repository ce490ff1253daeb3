#pragma once
// The main form as the home's loop sees it: keys go to the key handlers, idle time
// to the frame timer behind the emulated vertical blank, focus to the application
// object.

#include "core/loop_client.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/vblank_counter.h"
#include "shell/vblank_pacer.h"

namespace quarn {

class FormLoopClient final : public LoopClient {
public:
    explicit FormLoopClient(TMainForm& form) : form_(form), pacer_(clock_.frequency()) {}

    void keyDown(uint16_t virtualKey) override { form_.FormKeyDown(virtualKey); }
    void keyUp(uint16_t virtualKey) override { form_.FormKeyUp(virtualKey); }
    void setActive(bool active) override { Application.Active = active; }
    bool idle(uint32_t nowMs) override {
        const int64_t now = clock_.now();
        if (!pacer_.due(now) || !form_.DXTimer.idle(nowMs, Application.Active)) return false;
        pacer_.ticked(now);
        return true;
    }
    bool ticking() const override { return form_.DXTimer.Enabled && Application.Active; }
    void setHostDisplay(const HostDisplay& host) override { pacer_.setHost(host); }
    int64_t microsecondsUntilTick() override { return pacer_.microsecondsUntilDue(clock_.now()); }

private:
    TMainForm& form_;
    VBlankCounter clock_;
    VBlankPacer pacer_;
};

}  // namespace quarn
