#pragma once
#include "core/Program.h"
#include "platform/Form.h"

namespace qm {

// The end-of-practice dialog shown when a timed test reaches its limit.
class formend final : public Form {
public:
    explicit formend(Program& p);
    void Load() override;

    Image ImageOk;
    Label LabelResult;  // the test's figures over its whole time

private:
    Program& p_;
};

}  // namespace qm
