// Drives the real program on the offscreen platform and saves what a learner
// sees: qm_shot <program folder> <out.png> [steps...]
// Steps: click:<control> press:<control> drag:<control>:<dx> key:<text> tick:<n> clip:<text>|clip:file=<path>
// show:<screen> wait:<ms>
// ("<control>" is a control name of the front screen, "Name(i)" for the i-th of
// a control array; drag presses it, moves the mouse dx pixels across, waits
// for the timers and releases; text keys are typed one
// by one, '_' stands for the space bar and '<' for backspace). random:<r>,
// anywhere, makes every random draw r (0 to 1), so the practice files are
// read in a known way: 0.5 reads every line from the front.
#include <QApplication>
#include <QInputMethodEvent>
#include <QClipboard>
#include <QFile>
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/Encoding.h"

using namespace qm;

namespace {

Form* FrontForm(App& app) {
    const auto& loaded = app.Prog().sv.windows.LoadedForms();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        if ((*it)->borderless) return *it;
    return nullptr;
}

Control* Find(Form& f, const std::string& name) {
    int index = -1;
    std::string base = name;
    if (const auto open = name.find('('); open != std::string::npos && name.back() == ')') {
        base = name.substr(0, open);
        index = std::atoi(name.c_str() + open + 1);
    }
    for (Control* c : f.Controls())
        if (c->name == base && (index < 0 || c->index == index)) return c;
    return nullptr;
}

// Message boxes go to stderr: nobody is there to close them.
class StderrSystem final : public ISystem {
public:
    void Beep() override {}
    void ErrorBox(const std::u32string& text, const std::u32string& title) override {
        std::fprintf(stderr, "[%s] %s\n", U32ToUtf8(title).c_str(), U32ToUtf8(text).c_str());
    }
};

// The same draw every time.
class FixedRandom final : public IRandom {
public:
    explicit FixedRandom(double r) : r_(r) {}
    void Randomize() override {}
    double Next() override { return r_; }

private:
    double r_;
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qa(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: qm_shot <program folder> <out.png> [steps...]\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    StderrSystem system;
    AppOverrides overrides;
    overrides.system = &system;
    std::unique_ptr<FixedRandom> random;
    for (int i = 3; i < argc; ++i)
        if (std::string(argv[i]).rfind("random:", 0) == 0)
            random = std::make_unique<FixedRandom>(std::atof(argv[i] + 7));
    overrides.random = random.get();
    App app(argv[1], overrides);
    app.Start();
    QApplication::processEvents();
    std::fprintf(stderr, "menu shown after %lld ms\n", static_cast<long long>(clock.elapsed()));

    for (int i = 3; i < argc; ++i) {
        const std::string step = argv[i];
        const auto colon = step.find(':');
        const std::string verb = step.substr(0, colon), arg = colon == std::string::npos ? "" : step.substr(colon + 1);
        Form* f = FrontForm(app);
        if (!f) break;
        FormWindow* w = app.Backend().WindowOf(*f);
        if (verb == "click" || verb == "press" || verb == "drag") {
            const std::string name = verb == "drag" ? arg.substr(0, arg.rfind(':')) : arg;
            Control* c = Find(*f, name);
            if (!c || !w) {
                std::fprintf(stderr, "no control %s on %s\n", name.c_str(), f->Name().c_str());
                return 1;
            }
            const auto& g = c->Geometry();
            const QPoint at((g.left + g.width / 2) / kTwipsPerPixel, (g.top + g.height / 2) / kTwipsPerPixel);
            if (verb == "click") {
                QTest::mouseClick(w, Qt::LeftButton, {}, at);
            } else if (verb == "drag") {
                const QPoint to = at + QPoint(std::atoi(arg.c_str() + arg.rfind(':') + 1), 0);
                QTest::mousePress(w, Qt::LeftButton, {}, at);
                QTest::mouseMove(w, to);
                QTest::qWait(50);
                QTest::mouseRelease(w, Qt::LeftButton, {}, to);
            } else {
                QTest::mousePress(w, Qt::LeftButton, {}, at);
            }
        } else if (verb == "key") {
            for (char ch : arg) {
                if (ch == '_')
                    QTest::keyClick(w, Qt::Key_Space);
                else if (ch == '<')
                    QTest::keyClick(w, Qt::Key_Backspace);
                else
                    QTest::keyClick(w, ch);
            }
        } else if (verb == "type") {
            // Text as an input method delivers it (the lookup window's Chinese text).
            QInputMethodEvent commit;
            commit.setCommitString(QString::fromStdString(arg));
            QApplication::sendEvent(w, &commit);
        } else if (verb == "tick") {
            for (int n = std::max(1, std::atoi(arg.c_str())); n > 0; --n)
                for (Timer* t : f->Timers())
                    if (t->enabled && t->Tick) t->Tick();
            app.Backend().SyncAll();
        } else if (verb == "show") {
            // Any screen of the run by its name, e.g. show:formend.
            for (int id = 0; id <= static_cast<int>(ScreenId::FormOwn); ++id)
                if (Form* s = app.Screens().Get(static_cast<ScreenId>(id)); s && s->Name() == arg)
                    app.Prog().sv.windows.Show(*s);
            app.Backend().SyncAll();
        } else if (verb == "wait") {
            QTest::qWait(std::atoi(arg.c_str()));
        } else if (verb == "clip") {
            // The clipboard holds this text (a file's, with file:<path>), for the own-text window's paste.
            QString text = QString::fromStdString(arg);
            if (arg.rfind("file=", 0) == 0) {
                QFile file(QString::fromStdString(arg.substr(5)));
                if (file.open(QIODevice::ReadOnly)) text = QString::fromUtf8(file.readAll());
            }
            QApplication::clipboard()->setText(text);
        }
        QApplication::processEvents();
    }

    // Every visible window of the program, each at its place, on a desk just
    // large enough to hold them.
    QRect area;
    std::vector<FormWindow*> shown;
    for (Form* f : app.Prog().sv.windows.LoadedForms()) {
        FormWindow* w = app.Backend().WindowOf(*f);
        if (!w || !w->isVisible() || !f->borderless) continue;
        shown.push_back(w);
        area |= w->geometry();
    }
    if (area.isEmpty()) area = QRect(0, 0, 1, 1);
    // At the screen's scale (QT_SCALE_FACTOR=2 gives a picture twice the size).
    const qreal scale = qApp->devicePixelRatio();
    QImage desk(area.size() * scale, QImage::Format_RGB32);
    desk.setDevicePixelRatio(scale);
    desk.fill(QColor(60, 60, 64));
    QPainter painter(&desk);
    for (FormWindow* w : shown) painter.drawPixmap(w->pos() - area.topLeft(), w->grab());
    painter.end();
    if (!desk.save(QString::fromLocal8Bit(argv[2]))) return 1;
    return 0;
}
