#pragma once
#include <QApplication>
#include <QMessageBox>

#include "platform/Encoding.h"
#include "platform/Services.h"

namespace qm {

class QtSystem final : public ISystem {
public:
    void Beep() override { QApplication::beep(); }
    void ErrorBox(const std::u32string& text, const std::u32string& title) override {
        QMessageBox::critical(nullptr, QString::fromStdString(U32ToUtf8(title)),
                              QString::fromStdString(U32ToUtf8(text)));
    }
};

}  // namespace qm
