// The menu of the main window: quitting and the windows opened from it.
#include "shell/main_window.hpp"

#include "common/eprom_type.hpp"
#include "common/table_letter.hpp"
#include "convert/character_copy_window.hpp"
#include "convert/character_export_window.hpp"
#include "convert/character_import_window.hpp"
#include "convert/firmware_window.hpp"
#include "convert/running_text_window.hpp"
#include "display/playback_span.hpp"
#include "eprom/eprom_window.hpp"
#include "platform/forms.hpp"
#include "platform/message_boxes.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/text_box.hpp"
#include "shell/info_windows.hpp"

#include <QMenu>
#include <QMenuBar>

#include <string>

namespace lum {

namespace {

constexpr int kChildWindowDrop = 330; // twips below the main window's top edge

QMenu* AddMenu(QMenuBar& bar, const QString& name, const QString& caption)
{
    QMenu* menu = bar.addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* AddEntry(QMenu& menu, const QString& name, const QString& caption)
{
    QAction* entry = menu.addAction(caption);
    entry->setObjectName(name);
    return entry;
}

// "&Eprom 2764-27256": the smallest and the largest chip an image is made for.
QString EpromEntryCaption()
{
    return ToQString("&Eprom " + std::string(EpromType(0).chipName()) + "-"
                     + std::string(EpromType(EpromType::kTypeCount - 1).chipName()));
}

// Loads the window if needed (its Form_Load runs first), then puts it at the main
// window's left edge, a little below its top edge, modeless and in front. A window
// that is open already is only moved back there.
template <typename Window>
void ShowBelow(const Form& main)
{
    Window& window = Forms::get<Window>();
    window.moveToTwips(main.leftTwips(), main.topTwips() + kChildWindowDrop);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void LUM::buildMenu()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menuBar"));
    DATE = AddMenu(*bar, QStringLiteral("DATE"), QStringLiteral("&Datei"));
    SCHL = AddEntry(*DATE, QStringLiteral("SCHL"), QStringLiteral("&Schließen"));
    Code = AddMenu(*bar, QStringLiteral("Code"), QStringLiteral("&Codewandlung"));
    Eprom = AddEntry(*Code, QStringLiteral("Eprom"), EpromEntryCaption());
    Import = AddEntry(*Code, QStringLiteral("Import"), QStringLiteral("Zeichen &importieren …"));
    Export = AddEntry(*Code, QStringLiteral("Export"), QStringLiteral("Zeichen e&xportieren …"));
    Laufschrift = AddEntry(*Code, QStringLiteral("Laufschrift"), QStringLiteral("&Laufschrift …"));
    QAction* firmware = AddEntry(*Code, QStringLiteral("Firmware"), QStringLiteral("&Firmware für Module …"));
    INFO = AddMenu(*bar, QStringLiteral("INFO"), QStringLiteral("&Information"));
    HILF = AddEntry(*INFO, QStringLiteral("HILF"), QStringLiteral("&Hilfe"));
    HARD = AddEntry(*INFO, QStringLiteral("HARD"), QStringLiteral("H&ardware-Modul"));
    AUTO = AddEntry(*INFO, QStringLiteral("AUTO"), QStringLiteral("Autoren und &Version"));
    BEAR = AddMenu(*bar, QStringLiteral("BEAR"), QStringLiteral("&Bearbeiten"));
    RUECK = AddEntry(*BEAR, QStringLiteral("RUECK"), QStringLiteral("&Rückgängig"));
    WIED = AddEntry(*BEAR, QStringLiteral("WIED"), QStringLiteral("&Wiederholen"));
    BEAR->addSeparator();
    KOPI = AddEntry(*BEAR, QStringLiteral("KOPI"), QStringLiteral("&Kopieren"));
    EINF = AddEntry(*BEAR, QStringLiteral("EINF"), QStringLiteral("&Einfügen"));
    BEAR->addSeparator();
    BKOP = AddEntry(*BEAR, QStringLiteral("BKOP"), QStringLiteral("&Bereich kopieren …"));
    BEIN = AddEntry(*BEAR, QStringLiteral("BEIN"), QStringLiteral("Bereich ein&fügen"));
    setMenuBar(*bar);

    connect(SCHL, &QAction::triggered, this, [this] { SCHL_Click(); });
    connect(Eprom, &QAction::triggered, this, [this] { Eprom_Click(); });
    connect(Import, &QAction::triggered, this, [this] { Import_Click(); });
    connect(Export, &QAction::triggered, this, [this] { Export_Click(); });
    connect(Laufschrift, &QAction::triggered, this, [this] { Laufschrift_Click(); });
    // The firmware window proposes the table the main window shows and the timed run's
    // span and speed, where the panel's "von … bis" reads as a span.
    connect(firmware, &QAction::triggered, this, [this] {
        FirmwareContent content;
        content.kind = FirmwareContentKind::TimedRun;
        content.table = TableLetter(tables_.selectedTable());
        content.last = 255;
        if (const auto span = ReadPlaybackSpan(ToStdString(Text2(0).text()), ToStdString(Text2(1).text()))) {
            content.first = span->first;
            content.last = span->last;
        }
        content.layout.modules = 1;
        // The panel's fastest run has no pause that a timer could keep.
        const auto pause = PlaybackPause(playback_.PlaybackDelay).count();
        content.stepMilliseconds = pause > 0 ? static_cast<int>(pause) : 100;
        Forms::get<FirmwareWindow>().prepare({WorkbookPath, content});
        ShowBelow<FirmwareWindow>(*this);
    });
    connect(HILF, &QAction::triggered, this, [this] { HILF_Click(); });
    connect(HARD, &QAction::triggered, this, [this] { HARD_Click(); });
    connect(AUTO, &QAction::triggered, this, [this] { AUTO_Click(); });
    connect(BKOP, &QAction::triggered, this, [this] { BKOP_Click(); });
}

void LUM::SCHL_Click()
{
    if (Messages().yesNo(QStringLiteral("Programmende"), QStringLiteral("Programm wirklich beenden ?")))
        unload();
}

void LUM::Eprom_Click() { ShowBelow<LUMF5>(*this); }

// The import window proposes the user table on show, else "K"; after an import the
// current record shows what the import wrote into it, and the import is a step to take
// back.
void LUM::Import_Click()
{
    const char table = TableLetter(tables_.selectedTable());
    Forms::get<CharacterImportWindow>().prepare(
        {WorkbookPath, table >= 'K' ? table : 'K',
         // Only typed entries are stored first: stored codes are not checked again.
         [this] { tables_.storePendingEdit(); },
         [this](const StoredChange& written) {
             edit_->recordStored("Import", written);
             tables_.Data1Cursor.reload();
             display_.Anzeige();
         }});
    ShowBelow<CharacterImportWindow>(*this);
}

void LUM::Export_Click()
{
    Forms::get<CharacterExportWindow>().prepare({WorkbookPath, TableLetter(tables_.selectedTable())});
    ShowBelow<CharacterExportWindow>(*this);
}

// The window proposes the table the main window shows.
void LUM::Laufschrift_Click()
{
    Forms::get<LUMF6>().prepare({WorkbookPath, TableLetter(tables_.selectedTable())});
    ShowBelow<LUMF6>(*this);
}

// The range proposed is the current character of the current table.
void LUM::BKOP_Click()
{
    Forms::get<CharacterCopyWindow>().prepare({tables_.Data1Cursor.databaseName(), TableLetter(tables_.selectedTable()),
                                               static_cast<std::uint8_t>(tables_.Data1Cursor.position())});
    ShowBelow<CharacterCopyWindow>(*this);
}

void LUM::HILF_Click() { ShowBelow<LUMF3>(*this); }

void LUM::HARD_Click() { ShowBelow<LUMF4>(*this); }

void LUM::AUTO_Click() { ShowBelow<LUMF2>(*this); }

} // namespace lum
