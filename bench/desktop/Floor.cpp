// The floor the desktop benchmark measures the program against: the least a
// Qt Widgets program does to show a 640 x 480 window and the letters typed
// into it, in the program's two font families. Whatever the program spends
// beyond this is its own.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

#include "platform/Theme.h"

namespace {

class FloorWindow final : public QWidget {
public:
    FloorWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setFixedSize(640, 480);
        setWindowTitle(QStringLiteral("floor"));
        QPalette paper = palette();
        paper.setColor(QPalette::Window, QColor(QRgb(qm::theme::kPaper)));
        setPalette(paper);
        setAutoFillBackground(true);
        // A title in the brush family, as every screen of the program has one.
        auto* title = new QLabel(QStringLiteral("五笔练习"), this);
        title->setFont(QFont(QString::fromUtf8(qm::theme::kBrushFont), 24));
        title->setGeometry(220, 40, 200, 50);
        title->setAlignment(Qt::AlignCenter);
        // The letters typed, in the plain family (the program's code field).
        typed_ = new QLabel(this);
        typed_->setFont(QFont(QString::fromUtf8(qm::theme::kPlainFont), 12));
        typed_->setGeometry(216, 400, 61, 25);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        QString text = typed_->text();
        if (e->key() == Qt::Key_Backspace)
            text.chop(1);
        else if (!e->text().isEmpty() && e->text()[0].isPrint())
            text += e->text();
        typed_->setText(text.right(4));
    }

private:
    QLabel* typed_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    FloorWindow window;
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
