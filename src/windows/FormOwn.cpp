/*
 * Runs the own-text window in two faces: a chooser that takes text from the clipboard, from a file
 * or from the shelf of texts kept earlier, and a result face shown after a finished practice.
 * Every source goes through Prepare, which cleans the text, checks its characters against the
 * dictionary's, fills pending_ and writes the report; ShowButtons derives what is visible from
 * pending_. Start lays out the rows, keeps a new text on the shelf, fills p_.own and unloads the
 * window, handing over to the article screen when that is loaded. Close clears p_.own.finished, so
 * the next opening shows the chooser.
 */
#include "windows/FormOwn.h"

#include <algorithm>

#include "frame/Sequences.h"
#include "platform/Encoding.h"

namespace qm {

namespace {

using namespace own;

// The untypeable characters listed in the report.
constexpr std::size_t kListed = 24;

std::u32string Number(long long n) { return NumberText(n); }

void Place(ControlGeometry& c, const TwipBox& b) {
    c.left = b.left, c.top = b.top, c.width = b.width, c.height = b.height;
}

}  // namespace

FormOwn::FormOwn(Program& p) : Form("FormOwn"), p_(p) {
    caption = U"自选文章";
    width = kWidth;
    height = kHeight;
    icon = "\\picture\\login\\logo.ico";

    // Declares a transparent label of the given point size and ink.
    const auto text = [&](Label& l, const char* name, const TwipBox& b, double points, Color ink) {
        DeclareLabel(l, name, b.left, b.top, b.width, b.height);
        l.transparent = true;
        l.fontSize = points;
        l.foreColor = ink;
    };
    text(LabelHeading, "LabelHeading", kHeading, 10.5, colors::kInkSoft);
    LabelHeading.alignment = Alignment::Right;
    text(LabelReport, "LabelReport", kReport, 11, colors::kInk);
    text(LabelResult, "LabelResult", kResult, 14, colors::kInk);
    LabelResult.alignment = Alignment::Center;

    // A button drawn in a background shows its pressed picture while held.
    const auto drawn = [&](Image& img, const char* name, const TwipBox& b, const char* down) {
        DeclareImage(img, name, b.left, b.top, b.width, b.height);
        // Release clears the picture, so the button drawn in the background shows again.
        img.MouseDown = [&img, down](int, int, int, int) { img.Show(down); };
        img.MouseUp = [&img](int, int, int, int) { img.Clear(); };
    };
    drawn(ImagePaste, "ImagePaste", kPaste, kPasteDown);
    drawn(ImageOpen, "ImageOpen", kOpen, kOpenDown);
    drawn(ImageReturn, "ImageReturn", kReturn, kReturnDown);
    drawn(ImageCopy, "ImageCopy", kCopy, kCopyDown);
    // A button of its own shows its picture at rest, the pressed one while held.
    const auto offered = [&](Image& img, const char* name, const TwipBox& b, const char* const(&pictures)[2]) {
        DeclareImage(img, name, b.left, b.top, b.width, b.height);
        // The rest picture is set at once and shown again on release, rather than cleared.
        img.picture = pictures[0];
        img.MouseDown = [&img, down = pictures[1]](int, int, int, int) { img.Show(down); };
        img.MouseUp = [&img, rest = pictures[0]](int, int, int, int) { img.Show(rest); };
    };
    offered(ImageStart, "ImageStart", kStart, kStartPictures);
    offered(ImageResume, "ImageResume", kResume, kResumePictures);
    // The two choices show which is chosen, not the press.
    DeclareImage(ImageDrop, "ImageDrop", kDrop.left, kDrop.top, kDrop.width, kDrop.height);
    DeclareImage(ImageKeep, "ImageKeep", kKeep.left, kKeep.top, kKeep.width, kKeep.height);

    DeclareArray(LabelShelf, "LabelShelf", static_cast<int>(OwnTextShelf::kKept));
    for (int i = 0; i < LabelShelf.Count(); ++i) {
        Label& l = LabelShelf[i];
        // Columns of five: i / 5 picks the column and i % 5 the row, so entry 7 sits in the second
        // column, third row.
        Place(l, {kShelfLeft + (i / 5) * kShelfColumn, kShelfTop + (i % 5) * kShelfStep, kShelfWidth, kShelfStep});
        l.transparent = true;
        l.fontSize = 10.5;
        l.foreColor = colors::kInk;
        l.Click = [this, i] { Pick(i); };
    }
    SaveDesign();

    ImagePaste.Click = [this] { Paste(); };
    ImageOpen.Click = [this] { OpenFile(); };
    ImageReturn.Click = [this] { Close(); };
    ImageDrop.Click = [this] { ChooseDrop(true); };
    ImageKeep.Click = [this] { ChooseDrop(false); };
    ImageStart.Click = [this] { Start(false); };
    ImageResume.Click = [this] { Start(true); };
    ImageCopy.Click = [this] { CopyResult(); };
}

void FormOwn::Load() {
    // The face depends on whether a practice of an own text has just finished.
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
    picture = kResultBackground;
    // Both faces share the same labels, so this one hides the chooser's controls and moves and
    // recolours LabelReport, and ShowChooser puts them back.
    for (Image* i : {&ImagePaste, &ImageOpen, &ImageDrop, &ImageKeep, &ImageStart, &ImageResume}) i->visible = false;
    for (Label& l : LabelShelf) l.visible = false;
    LabelHeading.caption = U"练完了：" + p_.own.title;
    LabelResult.visible = ImageCopy.visible = true;
    LabelResult.caption = p_.own.result;
    Place(LabelReport, kResultNote);
    LabelReport.alignment = Alignment::Center;
    LabelReport.foreColor = colors::kInkSoft;
    LabelReport.caption = U"复制后可以贴给朋友，比一比速度和击键。";
}

void FormOwn::ShowChooser() {
    picture = kChooserBackground;
    // Undoes the place, alignment and ink the result face gave LabelReport.
    Place(LabelReport, kReport);
    LabelReport.alignment = Alignment::Left;
    LabelReport.foreColor = colors::kInk;
    LabelHeading.caption = U"粘贴 · 打开文件 · 接着上次";
    LabelResult.visible = ImageCopy.visible = false;
    ImagePaste.visible = ImageOpen.visible = true;
    // The shelf is read again at each opening, and pending_ is emptied so no text from an earlier
    // opening waits.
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
        // Labels past the shelf's entries are emptied; a click on one falls outside Pick's range
        // check.
        if (static_cast<std::size_t>(i) >= shelf_.size()) {
            l.caption.clear();
            continue;
        }
        const ShelfEntry& e = shelf_[static_cast<std::size_t>(i)];
        // Rows are counted from 0 but shown from 1: row 4 of 30 reads 第 5/30 行.
        l.caption = Number(i + 1) + U". " + e.title +
                    (e.row > 0 ? U"（第 " + Number(e.row + 1) + U"/" + Number(e.rows) + U" 行）" : U"");
    }
}

void FormOwn::ShowButtons() {
    const bool waiting = HasWaiting();
    // Drop and Keep appear only while a text waits and has untypeable characters; picture 1 marks
    // the chosen one, so with drop true Drop shows its [1] and Keep its [0].
    const bool choice = waiting && pending_.untypeableCount > 0;
    ImageDrop.visible = ImageKeep.visible = choice;
    ImageDrop.Show(kDropPictures[choice && pending_.drop ? 1 : 0]);
    ImageKeep.Show(kKeepPictures[choice && !pending_.drop ? 1 : 0]);
    ImageStart.visible = waiting;
    // Resume shows only for a place above 0, which only Pick sets.
    ImageResume.visible = waiting && pending_.place > 0;
}

void FormOwn::Paste() {
    p_.PlayClick();
    // When the clipboard has no text, Prepare has already hidden the buttons and the caption then
    // says so.
    Prepare(p_.desktop->ClipboardText(), {}, {});
    if (!HasWaiting()) LabelReport.caption = U"剪贴板里没有文字：先复制一段文字，再点“粘贴文字”。";
}

void FormOwn::OpenFile() {
    p_.PlayClick();
    const std::optional<std::string> path = p_.desktop->ChooseTextFile();
    // A cancelled file dialog leaves the window as it was.
    if (!path) return;
    std::string bytes;
    const std::u32string name = Utf8ToU32(std::filesystem::path(*path).filename().string());
    switch (ReadOwnTextFile(*path, bytes)) {
        case OwnFileRead::Unopened: LabelReport.caption = U"打不开这个文件：" + name; return;
        case OwnFileRead::NotAFile: LabelReport.caption = U"这不是一个普通文件：" + name; return;
        case OwnFileRead::TooLarge:
            // The limit shown is kOwnMostBytes shifted right by 20, whole megabytes rounded down.
            LabelReport.caption = U"文件太大：最多读 " + Number(static_cast<long long>(kOwnMostBytes >> 20)) +
                                  U" MB 的文字。可以把要练的一段复制下来，再粘贴。";
            return;
        case OwnFileRead::Read: break;
    }
    bool badBytes = false;
    const std::optional<std::u32string> text = DecodeOwnText(bytes, badBytes);
    // Bytes that decode to no text empty pending_, so no earlier text stays on offer.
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
    // An index outside the shelf is ignored.
    if (shelfIndex < 0 || static_cast<std::size_t>(shelfIndex) >= shelf_.size()) return;
    const ShelfEntry& e = shelf_[static_cast<std::size_t>(shelfIndex)];
    const std::optional<std::u32string> text = OwnTextShelf(p_.ownShelf).Text(e.id);
    if (!text) {
        LabelReport.caption = U"找不到这篇文章了：" + e.title;
        return;
    }
    // Prepare resets pending_, so the shelf's title, id and place are set after it, the title
    // replacing the one Prepare made up.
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
    // Text made only of spaces, newlines and ideographic spaces counts as none, and pending_ stays
    // empty.
    if (text.find_first_not_of(U" \n\u3000") == std::u32string::npos) {
        ShowButtons();
        return;
    }
    if (!dictRead_) {
        // The dictionary's characters, read once a run through a handle of the window's own.
        CodeDictionary dict;
        // If the asset cannot be opened the dictionary is left unopened, and what it yields is
        // still kept as read.
        if (auto file = p_.sv.assets.Open(p_.FullPath("\\lib\\qm86.mdb"))) dict.Open(file->ProcName());
        dictChars_ = DictionaryCharacters(dict);
        dictRead_ = true;
    }
    const OwnTextReport report = CheckOwnText(text, dictChars_);
    // The rows are thrown away; only cleaned.cut is used below.
    LayOutRows(text, cleaned);  // only to know whether it is cut
    pending_.title = TitleOf(text, fileName);
    pending_.characters = report.characters;
    pending_.untypeable = report.distinct;
    pending_.untypeableCount = report.untypeable;
    pending_.text = std::move(text);

    std::u32string says =
        U"《" + pending_.title + U"》共 " + Number(static_cast<long long>(report.characters)) + U" 字。";
    if (report.untypeable == 0) {
        says += U"每个字都能用五笔打出。";
    } else {
        // At most 24 distinct characters are listed: with 30, the first 24 are followed by ……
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
    // Without a waiting text that has untypeable characters there is nothing to choose.
    if (!HasWaiting() || pending_.untypeableCount == 0) return;
    pending_.drop = drop;
    ShowButtons();
}

void FormOwn::Start(bool fromPlace) {
    if (!HasWaiting()) return;
    // Dropping removes the untypeable characters before layout; keeping leaves them and records
    // them in own.skipped for the practice to skip.
    const std::u32string text = pending_.drop ? DropCharacters(pending_.text, pending_.untypeable) : pending_.text;
    CleanNotes notes;
    std::vector<std::u32string> rows = LayOutRows(text, notes);
    // For example a text made only of dropped characters lays out no rows.
    if (rows.empty()) {
        LabelReport.caption = U"删去这些字以后，文章里没有字可练了。";
        return;
    }
    // Without a history the time is 0.
    const std::int64_t now = p_.history ? p_.history->Now() : 0;
    OwnTextShelf shelf(p_.ownShelf);
    // A text taken from the shelf keeps its name there, whatever was dropped for this sitting.
    std::string id = pending_.shelfId;
    // An empty id means a pasted or opened text: it is kept whole, undropped, with the row count
    // of this sitting.
    if (id.empty()) id = shelf.Keep(pending_.text, pending_.title, static_cast<int>(rows.size()), now);
    OwnText& own = p_.own;
    own = OwnText{};
    own.id = std::move(id);
    own.title = pending_.title;
    own.rows = std::move(rows);
    own.skipped = pending_.drop ? U"" : pending_.untypeable;
    // The place is held to the last row: place 40 in a text of 30 rows starts at row 29.
    own.startRow = fromPlace ? std::min(pending_.place, static_cast<int>(own.rows.size()) - 1) : 0;
    own.ready = true;
    // Starting from the beginning also resets the shelf's place to row 0.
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
