#pragma once
#include "core/Program.h"
#include "platform/Form.h"

namespace qm {

// The hidden window that carries the program's only taskbar entry.
class FormPre final : public Form {
public:
    explicit FormPre(Program& p);
};

}  // namespace qm
