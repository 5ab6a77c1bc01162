#include "windows/FormOwn.h"

#include <algorithm>

#include "frame/Sequences.h"
#include "platform/Encoding.h"

namespace qm {

namespace {

constexpr int T = kTwipsPerPixel;
constexpr Color kInk = Color::Hex(theme::kInk);
constexpr Color kInkSoft = Color::Hex(theme::kInkSoft);
constexpr Color kPaper = Color::Hex(theme::kPaper);
constexpr Color kFace = Color::Hex(theme::kPaperDeep);
constexpr Color kChosen = Color::Hex(theme::kVermilion);
constexpr Color kOnChosen = Color::Hex(theme::kWhite);

// The untypeable characters listed in the report.
constexpr std::size_t kListed = 24;

std::u32string Number(long long n) { return NumberText(n); }

}  // namespace

FormOwn::FormOwn(Program& p) : Form("FormOwn"), p_(p) {
    caption = U"自选文章";
    width = 9600;
    height = 7200;
    icon = "\\picture\\login\\logo.ico";

    DeclareLabel(LabelBack, "LabelBack", 0, 0, 640 * T, 480 * T);
    LabelBack.transparent = false;
    LabelBack.backColor = kPaper;
    DeclareLabel(LabelHeading, "LabelHeading", 40 * T, 20 * T, 560 * T, 40 * T);
    LabelHeading.caption = U"自选文章";
    LabelHeading.fontName = "隶书";
    LabelHeading.fontSize = 20;
    LabelHeading.alignment = Alignment::Center;
    LabelHeading.foreColor = kInk;

    const auto button = [&](Label& l, const char* name, int left, int top, int w, std::u32string text) {
        DeclareLabel(l, name, left * T, top * T, w * T, 30 * T);
        l.transparent = false;
        l.backColor = kFace;
        l.foreColor = kInk;
        l.alignment = Alignment::Center;
        l.fontSize = 12;
        l.caption = std::move(text);
    };
    button(LabelPaste, "LabelPaste", 40, 72, 130, U"粘贴文字");
    button(LabelOpen, "LabelOpen", 184, 72, 130, U"打开文件");
    button(LabelClose, "LabelClose", 470, 72, 130, U"返回");
    button(LabelDrop, "LabelDrop", 40, 246, 200, U"删去这些字");
    button(LabelKeep, "LabelKeep", 254, 246, 240, U"保留，练习时跳过");
    button(LabelStart, "LabelStart", 40, 286, 200, U"从头开始");
    button(LabelResume, "LabelResume", 254, 286, 240, U"接着上次");
    button(LabelCopy, "LabelCopy", 40, 250, 200, U"复制成绩");

    DeclareLabel(LabelReport, "LabelReport", 40 * T, 116 * T, 560 * T, 122 * T);
    LabelReport.fontSize = 11;
    LabelReport.foreColor = kInk;
    DeclareLabel(LabelResult, "LabelResult", 40 * T, 150 * T, 560 * T, 80 * T);
    LabelResult.fontSize = 13;
    LabelResult.foreColor = kInk;
    LabelResult.alignment = Alignment::Center;
    DeclareLabel(LabelShelfTitle, "LabelShelfTitle", 40 * T, 330 * T, 560 * T, 20 * T);
    LabelShelfTitle.fontSize = 10.5;
    LabelShelfTitle.foreColor = kInkSoft;
    LabelShelfTitle.caption = U"最近练过的文章";

    DeclareArray(LabelShelf, "LabelShelf", static_cast<int>(OwnTextShelf::kKept));
    for (int i = 0; i < LabelShelf.Count(); ++i) {
        Label& l = LabelShelf[i];
        l.left = (40 + (i / 5) * 284) * T;
        l.top = (354 + (i % 5) * 22) * T;
        l.width = 276 * T;
        l.height = 20 * T;
        l.fontSize = 10.5;
        l.foreColor = kInk;
        l.Click = [this, i] { Pick(i); };
    }
    SaveDesign();

    LabelPaste.Click = [this] { Paste(); };
    LabelOpen.Click = [this] { OpenFile(); };
    LabelClose.Click = [this] { Close(); };
    LabelDrop.Click = [this] { ChooseDrop(true); };
    LabelKeep.Click = [this] { ChooseDrop(false); };
    LabelStart.Click = [this] { Start(false); };
    LabelResume.Click = [this] { Start(true); };
    LabelCopy.Click = [this] { CopyResult(); };
}

void FormOwn::Load() {
    if (p_.own.finished)
        ShowResult();
    else
        ShowChooser();
}

void FormOwn::KeyPress(int keyAscii) {
    if (keyAscii == kKeyEscape) Close();
}

void FormOwn::Close() {
    p_.own.finished = false;
    p_.sv.windows.Unload(*this);
}

void FormOwn::ShowResult() {
    for (Label* l : {&LabelPaste, &LabelOpen, &LabelDrop, &LabelKeep, &LabelStart, &LabelResume, &LabelShelfTitle})
        l->visible = false;
    for (Label& l : LabelShelf) l.visible = false;
    LabelHeading.caption = U"练完了：" + p_.own.title;
    LabelResult.visible = LabelCopy.visible = true;
    LabelResult.caption = p_.own.result;
    LabelReport.caption.clear();
}

void FormOwn::ShowChooser() {
    LabelHeading.caption = U"自选文章";
    LabelResult.visible = LabelCopy.visible = false;
    LabelPaste.visible = LabelOpen.visible = LabelShelfTitle.visible = true;
    shelf_ = OwnTextShelf(p_.ownShelf).Entries();
    ShowShelf();
    pending_ = Pending{};
    // The text practised last, where the learner stopped in it, is offered first.
    if (!shelf_.empty() && shelf_[0].row > 0) {
        Pick(0);
    } else {
        LabelReport.caption = U"粘贴一段文字，或打开一个文本文件（UTF-8 或 GB18030），就能照着它练习。";
        ShowButtons();
    }
}

void FormOwn::ShowShelf() {
    for (int i = 0; i < LabelShelf.Count(); ++i) {
        Label& l = LabelShelf[i];
        l.visible = true;
        if (static_cast<std::size_t>(i) >= shelf_.size()) {
            l.caption.clear();
            continue;
        }
        const ShelfEntry& e = shelf_[static_cast<std::size_t>(i)];
        l.caption = Number(i + 1) + U". " + e.title +
                    (e.row > 0 ? U"（第 " + Number(e.row + 1) + U"/" + Number(e.rows) + U" 行）" : U"");
    }
}

void FormOwn::ShowButtons() {
    const bool waiting = HasWaiting();
    const bool choice = waiting && pending_.untypeableCount > 0;
    LabelDrop.visible = LabelKeep.visible = choice;
    LabelDrop.backColor = choice && pending_.drop ? kChosen : kFace;
    LabelDrop.foreColor = choice && pending_.drop ? kOnChosen : kInk;
    LabelKeep.backColor = choice && !pending_.drop ? kChosen : kFace;
    LabelKeep.foreColor = choice && !pending_.drop ? kOnChosen : kInk;
    LabelStart.visible = waiting;
    LabelResume.visible = waiting && pending_.place > 0;
    LabelResume.caption = U"接着上次（第 " + Number(pending_.place + 1) + U" 行）";
}

void FormOwn::Paste() {
    p_.PlayClick();
    Prepare(p_.desktop->ClipboardText(), {}, {});
    if (!HasWaiting()) LabelReport.caption = U"剪贴板里没有文字：先复制一段文字，再点“粘贴文字”。";
}

void FormOwn::OpenFile() {
    p_.PlayClick();
    const std::optional<std::string> path = p_.desktop->ChooseTextFile();
    if (!path) return;
    std::string bytes;
    const std::u32string name = Utf8ToU32(std::filesystem::path(*path).filename().string());
    switch (ReadOwnTextFile(*path, bytes)) {
        case OwnFileRead::Unopened: LabelReport.caption = U"打不开这个文件：" + name; return;
        case OwnFileRead::NotAFile: LabelReport.caption = U"这不是一个普通文件：" + name; return;
        case OwnFileRead::TooLarge:
            LabelReport.caption = U"文件太大：最多读 " + Number(static_cast<long long>(kOwnMostBytes >> 20)) +
                                  U" MB 的文字。可以把要练的一段复制下来，再粘贴。";
            return;
        case OwnFileRead::Read: break;
    }
    bool badBytes = false;
    const std::optional<std::u32string> text = DecodeOwnText(bytes, badBytes);
    if (!text) {
        pending_ = Pending{};
        ShowButtons();
        LabelReport.caption = U"这不是文本文件：" + name;
        return;
    }
    Prepare(*text, name, badBytes ? U"文件里有不成字的字节，已略去。" : U"");
    if (!HasWaiting()) LabelReport.caption = U"文件里没有文字：" + name;
}

void FormOwn::Pick(int shelfIndex) {
    if (shelfIndex < 0 || static_cast<std::size_t>(shelfIndex) >= shelf_.size()) return;
    const ShelfEntry& e = shelf_[static_cast<std::size_t>(shelfIndex)];
    const std::optional<std::u32string> text = OwnTextShelf(p_.ownShelf).Text(e.id);
    if (!text) {
        LabelReport.caption = U"找不到这篇文章了：" + e.title;
        return;
    }
    Prepare(*text, {}, {});
    pending_.title = e.title;
    pending_.shelfId = e.id;
    pending_.place = e.row;
    ShowButtons();
    if (e.row > 0)
        LabelReport.caption = U"上次练到《" + e.title + U"》第 " + Number(e.row + 1) + U" 行。\n" + LabelReport.caption;
}

void FormOwn::Prepare(std::u32string_view raw, const std::u32string& fileName, std::u32string notes) {
    pending_ = Pending{};
    CleanNotes cleaned;
    std::u32string text = CleanOwnText(raw, cleaned);
    if (text.find_first_not_of(U" \n\u3000") == std::u32string::npos) {
        ShowButtons();
        return;
    }
    if (!dictRead_) {
        // The dictionary's characters, read once a run through a handle of the window's own.
        CodeDictionary dict;
        if (auto file = p_.sv.assets.Open(p_.FullPath("\\lib\\qm86.mdb"))) dict.Open(file->ProcName());
        dictChars_ = DictionaryCharacters(dict);
        dictRead_ = true;
    }
    const OwnTextReport report = CheckOwnText(text, dictChars_);
    LayOutRows(text, cleaned);  // only to know whether it is cut
    pending_.title = TitleOf(text, fileName);
    pending_.characters = report.characters;
    pending_.untypeable = report.distinct;
    pending_.untypeableCount = report.untypeable;
    pending_.text = std::move(text);

    std::u32string says = U"《" + pending_.title + U"》共 " + Number(static_cast<long long>(report.characters)) + U" 字。";
    if (report.untypeable == 0) {
        says += U"每个字都能用五笔打出。";
    } else {
        std::u32string listed = report.distinct.substr(0, kListed);
        if (report.distinct.size() > kListed) listed += U"……";
        says += U"其中 " + Number(static_cast<long long>(report.untypeable)) + U" 处（" +
                Number(static_cast<long long>(report.distinct.size())) + U" 种）不能用五笔打出：" + listed +
                U"\n可以删去它们，或保留它们由练习跳过。";
    }
    if (cleaned.controls > 0)
        says += U"\n已去掉 " + Number(static_cast<long long>(cleaned.controls)) + U" 个控制符或方向符。";
    if (cleaned.cut) says += U"\n文章太长，只练前 " + Number(static_cast<long long>(kOwnMostRows)) + U" 行。";
    if (!notes.empty()) says += U"\n" + notes;
    LabelReport.caption = std::move(says);
    ShowButtons();
}

void FormOwn::ChooseDrop(bool drop) {
    if (!HasWaiting() || pending_.untypeableCount == 0) return;
    pending_.drop = drop;
    ShowButtons();
}

void FormOwn::Start(bool fromPlace) {
    if (!HasWaiting()) return;
    const std::u32string text = pending_.drop ? DropCharacters(pending_.text, pending_.untypeable) : pending_.text;
    CleanNotes notes;
    std::vector<std::u32string> rows = LayOutRows(text, notes);
    if (rows.empty()) {
        LabelReport.caption = U"删去这些字以后，文章里没有字可练了。";
        return;
    }
    const std::int64_t now = p_.history ? p_.history->Now() : 0;
    OwnTextShelf shelf(p_.ownShelf);
    // A text taken from the shelf keeps its name there, whatever was dropped for this sitting.
    std::string id = pending_.shelfId;
    if (id.empty()) id = shelf.Keep(pending_.text, pending_.title, static_cast<int>(rows.size()), now);
    OwnText& own = p_.own;
    own = OwnText{};
    own.id = std::move(id);
    own.title = pending_.title;
    own.rows = std::move(rows);
    own.skipped = pending_.drop ? U"" : pending_.untypeable;
    own.startRow = fromPlace ? std::min(pending_.place, static_cast<int>(own.rows.size()) - 1) : 0;
    own.ready = true;
    if (!fromPlace) shelf.SetPlace(own.id, 0, now);
    p_.PlayClick();
    p_.sv.windows.Unload(*this);
    // The article screen under the window begins the text; one not shown takes it up when it is.
    if (Form* article = p_.screens ? p_.screens->Get(ScreenId::Formwz) : nullptr; article && article->Loaded())
        article->TakeHandover();
}

void FormOwn::CopyResult() {
    if (p_.own.result.empty()) return;
    p_.PlayClick();
    p_.desktop->SetClipboardText(p_.own.result);
    LabelReport.caption = U"成绩已复制，可以贴给朋友了。";
}

}  // namespace qm
