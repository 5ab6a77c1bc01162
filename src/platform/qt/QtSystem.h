#pragma once
#include <QApplication>
#include <QMessageBox>

#include "platform/Services.h"
#include "platform/qt/QtText.h"

namespace qm {

class QtSystem final : public ISystem {
public:
    void Beep() override { QApplication::beep(); }
    void ErrorBox(const std::u32string& text, const std::u32string& title) override {
        QMessageBox::critical(nullptr, ToQString(title), ToQString(text));
    }
};

}  // namespace qm
