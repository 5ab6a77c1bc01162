#pragma once
// The screen table: every screen of the program by id, with the factory that
// makes it. The one place that knows every screen; a practice screen's frame
// (its navigation bar and what it holds) is the frame data of the same id.
#include <map>
#include <memory>
#include <span>

#include "core/Program.h"
#include "platform/Form.h"

namespace qm {

struct ScreenEntry {
    ScreenId id;
    std::unique_ptr<Form> (*make)(Program& p);
};

// The screens of this build, each made once per run.
std::span<const ScreenEntry> ScreenTable();

class AppScreens final : public IScreens {
public:
    // Makes every screen of the table and registers itself with the program.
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
