#pragma once
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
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

class QtDesktop final : public IDesktop {
public:
    std::u32string ClipboardText() override { return ToU32(QApplication::clipboard()->text()); }
    void SetClipboardText(const std::u32string& text) override { QApplication::clipboard()->setText(ToQString(text)); }
    std::optional<std::string> ChooseTextFile() override {
        const QString file = QFileDialog::getOpenFileName(nullptr, QStringLiteral("打开文章"), QString(),
                                                          QStringLiteral("文本文件 (*.txt);;所有文件 (*)"));
        if (file.isEmpty()) return std::nullopt;
        return file.toStdString();
    }
};

}  // namespace qm
