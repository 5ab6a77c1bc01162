#pragma once
// The screens of one run, created once and kept until the program ends.
#include <map>
#include <memory>

#include "core/Program.h"
#include "platform/Form.h"

namespace qm {

class AppScreens final : public IScreens {
public:
    // Creates every screen this build has and registers itself with the program.
    explicit AppScreens(Program& p);
    ~AppScreens() override;
    Form* Get(ScreenId id) override;

    template <class T>
    T& As(ScreenId id) {
        return static_cast<T&>(*forms_.at(id));
    }

private:
    Program& p_;
    std::map<ScreenId, std::unique_ptr<Form>> forms_;
};

}  // namespace qm
