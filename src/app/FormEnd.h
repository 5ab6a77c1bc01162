#pragma once
#include "core/Program.h"
#include "platform/Form.h"
#include "platform/KeyRing.h"

namespace qm {

// The end-of-practice dialog shown when a timed test reaches its limit.
class formend final : public Form {
public:
    explicit formend(Program& p);
    void Load() override;
    void KeyDown(int keyCode, int shift) override { ring_.KeyDown(keyCode, shift); }

    Image ImageOk;
    Image ImageRing;  // Enter or Esc confirms
    Label LabelResult;  // the test's figures over its whole time

private:
    Program& p_;
    KeyRing ring_;
};

}  // namespace qm
