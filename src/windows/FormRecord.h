#pragma once
// The progress window (成绩): per drill, speed and accuracy over the sittings,
// the best and the last sitting and today's practice time; the common
// characters mastered, day by day, and those nearest to it; the mistakes
// notebook; the keys missed most on the on-screen keyboard; the record as CSV.
#include <vector>

#include "core/Program.h"
#include "core/Progress.h"
#include "frame/RecordLayout.h"
#include "platform/Form.h"

namespace qm {

class FormRecord final : public Form {
public:
    explicit FormRecord(Program& p);
    void Load() override;
    void KeyPress(int keyAscii) override;

    enum class Page { Chart, Notebook, Keys, Mastery };
    static constexpr int kDrillRows = 10;
    static constexpr int kNotebookCells = recordlayout::kBookColumns * recordlayout::kBookRows;  // a page
    static constexpr int kNotebookRead = 500;  // entries read, most missed first
    static constexpr int kColumnLines = 6;     // the left column on the notebook and key-map pages
    static constexpr int kChartPoints = 120;   // beyond this, sittings share a point
    static constexpr int kNearestShown = 8;    // characters nearest to mastery, in the column

    Image ImageChart, ImageNotebook, ImageKeys, ImageMastery;  // the four pages
    Image ImageExport, ImagePractise, ImageAdaptive, ImageBack;
    ControlArray<Label> LabelDrill;  // the drills practised, the chosen one marked
    Plot PlotProgress;
    Label LabelBest, LabelLast, LabelToday, LabelNote;
    Label LabelFigure;  // the chart's figure: a click shows the next one
    ControlArray<Label> LabelBookChar, LabelBookInfo;  // the notebook: the character, its code and counts
    ControlArray<Image> ImageBookSplit;                // and its split picture where the split data has one
    Image ImagePrev, ImageNext;                        // the notebook's page turners
    Label LabelPage;
    ControlArray<Label> LabelColumn;  // the left column on the notebook and key-map pages: figures, a legend
    ControlArray<Image> ImageKey;     // A … Y
    ControlArray<Label> LabelKeyCount;
    Label LabelKeysTitle;

    Page page = Page::Chart;
    int chosen = 0;    // index into the drills
    ChartFigure figure = ChartFigure::Speed;
    int bookPage = 0;  // the notebook's page shown, from 0

    void ShowPage(Page which);
    void ChooseDrill(int index);
    void NextFigure();
    void TurnPage(int by);
    void Export();
    const std::vector<DrillKey>& Drills() const { return drills_; }
    int BookPages() const;

private:
    void ShowChart();
    void ShowNotebook();
    void ShowKeys();
    void ShowMastery();
    void Leave(ScreenId to);
    Program& p_;
    CodeDictionary dict_;  // its own: the drills' dictionary stays as they left it
    std::vector<SittingRow> sittings_;
    std::vector<DrillKey> drills_;
    std::vector<NotebookRow> notebook_;  // read when the notebook page is shown
};

// Where each key of the on-screen keyboard lies (rows as on a keyboard), in twips.
struct KeyPlace {
    char key;
    int left, top;
};
const std::vector<KeyPlace>& KeyboardPlaces();

}  // namespace qm
