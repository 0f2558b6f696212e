// Checking the codes typed into a user table before the cursor leaves the record.
#include "shell/main_window.hpp"

#include "common/colors.hpp"
#include "platform/label.hpp"
#include "platform/message_boxes.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/text_box.hpp"
#include "tables/entry_check.hpp"
#include "tables/table_catalogue.hpp"

namespace lum {

// Only warns: the cursor goes on with its move and stores the entries as they stand,
// so Action and Save go back as they came.
void LUM::Data1_Validate(CursorAction& /*Action*/, bool& /*Save*/)
{
    if (IsUserTableCaption(ToStdString(lblCode->caption()))) {
        for (TextBox& field : Text1) {
            field.setBackColor(ToQColor(QBColor::Yellow));
            const EntryCheck outcome = CheckEntryText(ToStdString(field.text()));
            if (outcome == EntryCheck::Accepted)
                continue;
            field.setBackColor(ToQColor(outcome == EntryCheck::WrongLength ? QBColor::LightBlue
                                                                           : QBColor::LightRed));
            Messages().ok(QStringLiteral("ERROR"),
                          QStringLiteral("Falscher Code in der letzten Eingabe\r\n"
                                         "(Länge: -blau-   HEX-Wert: -rot-)"));
            return; // the later fields keep their colours, the panel its picture
        }
    }
    Anzeige();
}

} // namespace lum
