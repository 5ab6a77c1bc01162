#pragma once
// A rig over a small program folder on disk, the folder written before the
// rig that reads it is built. A fixture derives from it and gives what goes
// into the folder.
#include <functional>
#include <string>

#include "support/ProgramFolder.h"
#include "support/Rig.h"

namespace qm::testing {

template <class R>
struct FolderRig {
    FolderRig(const std::string& name, const std::function<void(ProgramFolder&)>& write)
        : folder(name), rig(Written(folder, write), Files::Disk) {}

    ProgramFolder folder;
    R rig;

private:
    static std::filesystem::path Written(ProgramFolder& f, const std::function<void(ProgramFolder&)>& write) {
        write(f);
        return f.Path();
    }
};

}  // namespace qm::testing
