// The window "Laufschrift" and its controls at their places.
#include "convert/running_text_window.hpp"

#include "common/colors.hpp"
#include "common/playback_speed_bar.hpp"
#include "convert/sheet_geometry.hpp"
#include "platform/check_box.hpp"
#include "platform/command_button.hpp"
#include "platform/control_builders.hpp"
#include "platform/dot_matrix_view.hpp"
#include "platform/file_dialogs.hpp"
#include "platform/frame.hpp"
#include "platform/label.hpp"
#include "platform/option_button.hpp"
#include "platform/paint_pacer.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/scroll_bar.hpp"
#include "platform/text_box.hpp"
#include "platform/twips_geometry.hpp"

#include <QTimer>

#include <array>

namespace lum {

namespace {

// In twips, 1440 to the inch, like the places in the build methods: at 96 dpi, 15 twips are one
// pixel and the client area is 637 by 432 pixels.
constexpr int kClientWidth = 9555;
constexpr int kClientHeight = 6480;
constexpr int kDefaultModules = 4;
constexpr int kDefaultStepMilliseconds = 100;
constexpr int kDefaultDotSize = 10;

// One chooser shared by all windows of this class. While it is empty, fileChooser() falls back to
// the file dialog.
LUMF6::FileChooser& ChooserOverride()
{
    static LUMF6::FileChooser chooser;
    return chooser;
}

// Passes on only the file name of the suggestion, not its folder. An empty answer becomes nullopt,
// on which exportAs() ends without writing.
std::optional<std::filesystem::path> AskWithTheFileDialog(const QString& title, const QString& filter,
                                                          const std::filesystem::path& suggested)
{
    const QString chosen = AskForFileToSave(nullptr, QStringLiteral("Laufschrift"), title, filter,
                                            ToQString(suggested.filename().string()));
    if (chosen.isEmpty())
        return std::nullopt;
    return std::filesystem::path(ToStdString(chosen));
}

const FontSpec kBold{QStringLiteral("Arial"), 8.25, true};

// The range is set before the value, so that the value is not measured against a range the bar had
// before. Callers connect their handlers afterwards, so the first value reaches no handler and its
// caption must be set separately.
ScrollBar* Bar(QWidget& parent, const QString& name, TwipsRect place, int min, int max, int value, int small, int large)
{
    ScrollBar* bar = MakeScrollBar(parent, name, place);
    bar->setMin(min);
    bar->setMax(max);
    bar->setSmallChange(small);
    bar->setLargeChange(large);
    bar->setValue(value);
    return bar;
}

// The position in `entries` is also the index in the control array, and layout() and litColour()
// choose by that index. Reordering the entries therefore changes what a choice means, not just
// where it stands.
std::unique_ptr<ControlArray<OptionButton>>
Options(Frame& frame, const QString& name, const std::vector<std::pair<TwipsRect, QString>>& entries, int selected)
{
    return std::make_unique<ControlArray<OptionButton>>(
        name, 0, static_cast<int>(entries.size()), [&](const QString& objectName, int k) {
            const auto& [place, caption] = entries[static_cast<std::size_t>(k)];
            return MakeOption(frame, frame.optionGroup(), objectName, place, caption, k == selected);
        });
}

} // namespace

// Looked up at each export, so a new chooser also takes effect in a window that is already open.
void LUMF6::setFileChooser(FileChooser chooser) { ChooserOverride() = std::move(chooser); }

LUMF6::LUMF6()
{
    setObjectName(QStringLiteral("LUMF6"));
    setWindowTitle(QStringLiteral("Laufschrift"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setBackColor(ToQColor(kLightGrey));
    client().setFont(FontSpec{}.screenFont());
    setClientSizeTwips(kClientWidth, kClientHeight);
    // Freezes the size that setClientSizeTwips() has just given, so it has to come after it.
    setFixedSize(size());
    buildControls();

    tmrLauf = new QTimer(this);
    tmrLauf->setObjectName(QStringLiteral("tmrLauf"));
    // Fires once per start: wakeInTime() starts it again after each wake with a freshly computed
    // wait of at most 16 ms, so the interval can follow the clock.
    tmrLauf->setSingleShot(true);
    // Qt's default coarse timer may be off by some per cent, which would make steps come unevenly.
    tmrLauf->setTimerType(Qt::PreciseTimer);
    connect(tmrLauf, &QTimer::timeout, this, &LUMF6::tmrLauf_Timer);
}

// Defined here because the header only declares PaintPacer, and deleting it through the unique_ptr
// needs the complete type.
LUMF6::~LUMF6() = default;

// In the order of the Tab key.
void LUMF6::buildControls()
{
    buildTextRow();
    buildChoiceRow();
    // Gets no place here: fitPreview() sets its geometry at each rebuild, as its size depends on
    // the modules chosen.
    picVorschau = new DotMatrixView(&client(), QStringLiteral("picVorschau"));
    picVorschau->setGroupWidth(8); // the modules stand apart
    buildRunRow();
    buildExportArea();
    // Made in reading order, which is the order Tab takes.
    cmdFirmware =
        MakeButton(client(), QStringLiteral("cmdFirmware"), {105, 6000, 2205, 375}, QStringLiteral("&Firmware …"));
    connect(cmdFirmware, &CommandButton::Click, this, &LUMF6::cmdFirmware_Click);
    cmdSchliessen =
        MakeButton(client(), QStringLiteral("cmdSchliessen"), {7875, 6000, 1575, 375}, QStringLiteral("Sc&hließen"));
    connect(cmdSchliessen, &CommandButton::Click, this, &LUMF6::cmdSchliessen_Click);
    lblMeldung = MakeLabel(client(), QStringLiteral("lblMeldung"), {2415, 6075, 5355, 225}, {});
    setEscapeButton(*cmdSchliessen);
}

// Each control gets its first value before its handler is connected, so building the row triggers
// no rebuild() while later controls are still null.
void LUMF6::buildTextRow()
{
    QWidget& area = client();
    Label* textLabel = MakeLabel(area, QStringLiteral("Label1(0)"), {105, 150, 630, 225}, QStringLiteral("&Text:"),
                                 LabelLook().in(kBold));
    txtText = new TextBox(&area, QStringLiteral("txtText"), QStringLiteral("Hallo"));
    textLabel->setBuddy(txtText);
    PlaceInTwips(*txtText, {735, 105, 8715, 315});
    // The first text has to be recorded by hand, since textChanged is connected only below.
    // txtText_Change() restores this copy when a typed text cannot be encoded, and rebuild() and
    // the exports use it rather than the box.
    acceptedText_ = txtText->text();
    txtText->setToolTip(QStringLiteral("Höchstens %1 Zeichen").arg(kMaxRunningTextCharacters));
    connect(txtText, &TextBox::textChanged, this, &LUMF6::txtText_Change);
    connect(txtText, &TextBox::returnPressed, this, &LUMF6::txtText_Enter);

    Label* tableLabel = MakeLabel(area, QStringLiteral("Label1(1)"), {105, 570, 735, 225}, QStringLiteral("T&abelle"));
    // The values 1 to 26 stand for the tables A to Z; prepare() converts a letter the same way.
    hscTabelle = Bar(area, QStringLiteral("hscTabelle"), {840, 525, 2100, 285}, 1, 26, 1, 1, 5);
    tableLabel->setBuddy(hscTabelle);
    lblTabelle = MakeLabel(area, QStringLiteral("lblTabelle"), {3045, 570, 300, 225}, QStringLiteral("A"),
                           LabelLook().in(kBold).centred());
    connect(hscTabelle, &ScrollBar::changed, this, &LUMF6::hscTabelle_Change);

    Label* modulesLabel =
        MakeLabel(area, QStringLiteral("Label1(2)"), {3570, 570, 735, 225}, QStringLiteral("&Module"));
    hscModule = Bar(area, QStringLiteral("hscModule"), {4305, 525, 2100, 285}, 1, kMaxModules, kDefaultModules, 1, 4);
    modulesLabel->setBuddy(hscModule);
    // Shows the same constant the bar starts with, because hscModule_Change() is not yet connected
    // when the bar gets its value.
    lblModule = MakeLabel(area, QStringLiteral("lblModule"), {6510, 570, 400, 225}, QString::number(kDefaultModules),
                          LabelLook().in(kBold).centred());
    connect(hscModule, &ScrollBar::changed, this, &LUMF6::hscModule_Change);

    chkLeerspalte =
        new CheckBox(&area, QStringLiteral("chkLeerspalte"), QStringLiteral("&Leerspalte zwischen Zeichen"), true);
    PlaceInTwips(*chkLeerspalte, {7035, 540, 2520, 255});
    connect(chkLeerspalte, &CheckBox::toggled, this, &LUMF6::chkLeerspalte_Click);
}

void LUMF6::buildChoiceRow()
{
    QWidget& area = client();
    fraFarbe = MakeFrame(area, QStringLiteral("fraFarbe"), {105, 945, 2745, 540}, QStringLiteral("Farbauswahl (LED)"));
    optFarbe = Options(*fraFarbe, QStringLiteral("optFarbe"),
                       {{{105, 210, 735, 225}, QStringLiteral("&rot")},
                        {{945, 210, 855, 225}, QStringLiteral("&grün")},
                        {{1890, 210, 750, 225}, QStringLiteral("g&elb")}},
                       0);
    fraArt = MakeFrame(area, QStringLiteral("fraArt"), {2955, 945, 4095, 540}, QStringLiteral("Ablauf"));
    // layout() reads index 0 as standing and 2 as moving by character; otherwise the text moves by
    // column, which is also the choice at the start.
    optArt = Options(*fraArt, QStringLiteral("optArt"),
                     {{{105, 210, 1050, 225}, QStringLiteral("stehen&d")},
                      {{1200, 210, 1365, 225}, QStringLiteral("spalten&weise")},
                      {{2625, 210, 1365, 225}, QStringLiteral("&zeichenweise")}},
                     1);
    for (int k = 0; k < 3; ++k) {
        // `k` is captured by value, as the handlers outlive the loop. They ignore the index and
        // ask the buttons for the current choice.
        connect(&(*optFarbe)(k), &OptionButton::clicked, this, [this, k] { optFarbe_Click(k); });
        connect(&(*optArt)(k), &OptionButton::clicked, this, [this, k] { optArt_Click(k); });
    }
}

void LUMF6::buildRunRow()
{
    QWidget& area = client();
    Label* speedLabel = MakeLabel(area, QStringLiteral("Label1(3)"), {105, 4095, 2520, 225},
                                  QStringLiteral("(+) Geschwindig&keit (-)"), LabelLook().centred());
    // The bar's value is the step time itself in milliseconds, so moving right makes the run
    // slower; hence the plus on the left of the caption and the minus on the right.
    hscGeschwindigkeit = Bar(area, QStringLiteral("hscGeschwindigkeit"), {105, 4320, 2520, 225}, PlaybackSpeedBar::kMin,
                             PlaybackSpeedBar::kMax, kDefaultStepMilliseconds, PlaybackSpeedBar::kSmallChange,
                             PlaybackSpeedBar::kLargeChange);
    speedLabel->setBuddy(hscGeschwindigkeit);
    // Stays empty until Form_Load() calls hscGeschwindigkeit_Change().
    lblGeschwindigkeit = MakeLabel(area, QStringLiteral("lblGeschwindigkeit"), {2730, 4320, 1470, 225}, {});
    connect(hscGeschwindigkeit, &ScrollBar::changed, this, &LUMF6::hscGeschwindigkeit_Change);

    cmdZurueck = MakeButton(area, QStringLiteral("cmdZurueck"), {4305, 4140, 450, 375}, QStringLiteral("&<"));
    cmdStart = MakeButton(area, QStringLiteral("cmdStart"), {4830, 4140, 1155, 375}, QStringLiteral("&Start"));
    cmdVor = MakeButton(area, QStringLiteral("cmdVor"), {6060, 4140, 450, 375}, QStringLiteral("&>"));
    lblSchritt = MakeLabel(area, QStringLiteral("lblSchritt"), {6615, 4215, 2835, 225}, {});
    cmdZurueck->setToolTip(QStringLiteral("Einen Schritt zurück"));
    cmdVor->setToolTip(QStringLiteral("Einen Schritt vor"));
    connect(cmdZurueck, &CommandButton::Click, this, &LUMF6::cmdZurueck_Click);
    connect(cmdStart, &CommandButton::Click, this, &LUMF6::cmdStart_Click);
    connect(cmdVor, &CommandButton::Click, this, &LUMF6::cmdVor_Click);
}

void LUMF6::buildExportArea()
{
    fraAusgabe = MakeFrame(client(), QStringLiteral("fraAusgabe"), {105, 4725, 9345, 1155}, QStringLiteral("Ausgabe"));
    // The controls below are children of the frame, so their places count from its corner and not
    // from the window's.
    Frame& frame = *fraAusgabe;
    Label* nameLabel = MakeLabel(frame, QStringLiteral("Label1(4)"), {105, 315, 630, 225}, QStringLiteral("&Name:"));
    // Taken over as typed: changing it starts no check here, and a name that is no C identifier is
    // refused when the header is exported.
    txtName = new TextBox(&frame, QStringLiteral("txtName"), QStringLiteral("laufschrift"));
    nameLabel->setBuddy(txtName);
    PlaceInTwips(*txtName, {735, 270, 2100, 315});
    chkProgmem = new CheckBox(&frame, QStringLiteral("chkProgmem"), QStringLiteral("PR&OGMEM"));
    PlaceInTwips(*chkProgmem, {2940, 300, 1260, 255});
    Label* dotLabel =
        MakeLabel(frame, QStringLiteral("Label1(5)"), {4305, 315, 1050, 225}, QStringLiteral("P&unktgröße"));
    hscPunkt =
        Bar(frame, QStringLiteral("hscPunkt"), {5355, 285, 2100, 255}, kMinDotSize, kMaxDotSize, kDefaultDotSize, 1, 4);
    dotLabel->setBuddy(hscPunkt);
    lblPunkt = MakeLabel(frame, QStringLiteral("lblPunkt"), {7560, 315, 1575, 225}, {});
    connect(hscPunkt, &ScrollBar::changed, this,
            [this] { lblPunkt->setCaption(QStringLiteral("%1 Pixel").arg(hscPunkt->value())); });
    // The bar got its value before the lambda was connected, so the first caption is written here.
    lblPunkt->setCaption(QStringLiteral("%1 Pixel").arg(hscPunkt->value()));

    // Places one export button in the common row. The left edges lie 2310 twips apart, a width of
    // 2205 and a gap of 105: 105, 2415, 4725, 7035. Each handler passes its own format to
    // exportAs().
    const auto button = [&](const char* name, int left, const QString& caption, void (LUMF6::*handler)()) {
        CommandButton* made = MakeButton(frame, ToQString(name), {left, 690, 2205, 375}, caption);
        connect(made, &CommandButton::Click, this, handler);
        return made;
    };
    cmdHeader = button("cmdHeader", 105, QStringLiteral("&C-Header …"), &LUMF6::cmdHeader_Click);
    cmdBinaer = button("cmdBinaer", 2415, QStringLiteral("&Binär …"), &LUMF6::cmdBinaer_Click);
    cmdGif = button("cmdGif", 4725, QStringLiteral("G&IF …"), &LUMF6::cmdGif_Click);
    cmdPng = button("cmdPng", 7035, QStringLiteral("&PNG …"), &LUMF6::cmdPng_Click);
    // The limits an export refuses beyond, told before the user runs into them.
    cmdGif->setToolTip(QStringLiteral("Jeder Schritt ein Bild; höchstens %1 Bilder und zusammen %2 Millionen Pixel")
                           .arg(kMaxGifFrames)
                           .arg(kMaxGifPixels / 1000000));
    cmdPng->setToolTip(QStringLiteral("Der ganze Text in einem Bild, höchstens %1 Pixel breit").arg(kMaxPngWidth));
}

// The largest dots up to those of the display panel with which the modules fit the
// window, centred in the preview's area; the view's size follows its columns.
void LUMF6::fitPreview()
{
    const QRect area = ToPixelRect({105, 1590, 9345, 2400});
    // The dot size has to be set before the size hint is asked, since the hint follows it. If even
    // 2 is too wide, the loop ends with 2 still set, and the view is centred although it sticks
    // out of the area. The columns must be in place by then, which is why rebuild() calls
    // showStep() first.
    for (int dot = 20; dot >= 2; --dot) {
        picVorschau->setDotSize(dot);
        if (picVorschau->sizeHint().width() <= area.width())
            break;
    }
    QRect place(QPoint(), picVorschau->sizeHint());
    place.moveCenter(area.center());
    picVorschau->setGeometry(place);
}

LUMF6::FileChooser LUMF6::fileChooser()
{
    // The plain function is wrapped explicitly so that both branches have the type FileChooser.
    return ChooserOverride() ? ChooserOverride() : FileChooser(AskWithTheFileDialog);
}

// Fills the speed caption, which no signal has set so far, and builds the first text. After
// rebuild(), `text_` holds a value, on which showStep(), moveBy() and runningText() depend.
void LUMF6::Form_Load()
{
    hscGeschwindigkeit_Change();
    rebuild();
}

// Opening the workbook waits for the next rebuild; should it fail, the preview stays
// dark and says why once.
void LUMF6::prepare(Context context)
{
    // The same path keeps the store already open. Another one drops it, so that readGlyphs() opens
    // the new file, and forgets the last failure, so that an error with the same wording is told
    // again for the new workbook.
    if (context.workbook != workbookPath_.string()) {
        workbookPath_ = context.workbook;
        store_.reset();
        readFailure_.clear();
    }
    // 'A' gives 1 and 'C' gives 3, the bar's counting.
    const int table = context.table - 'A' + 1;
    // A changed value runs hscTabelle_Change(), which rebuilds and also reports new faults;
    // calling rebuild() as well would read the table twice. An unchanged value sends no signal, so
    // the other branch rebuilds directly, and faults wait for the next start, step or Enter.
    if (hscTabelle->value() != table)
        hscTabelle->setValue(table); // rebuilds
    else
        rebuild();
}

} // namespace lum
