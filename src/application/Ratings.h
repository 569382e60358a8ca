#pragma once
// The words of the 0..5 ratings the address books and the budget forecast show: the word
// beside a rating slider and the word of a list cell.
#include <QString>

namespace ratings {

// The two scales of table "Budget": value for money (also the dive structures' and firms'
// ratings) and timeliness.
enum class Scale { ValueForMoney, Timeliness };

// A slider's word: 0 is "N/A" (never looked up); 1..4 the scale's words; any other value the
// scale's best word. ratingKey() is the key looked up, empty for 0.
QString ratingKey(int rating, Scale scale = Scale::ValueForMoney);
QString ratingWord(int rating, Scale scale = Scale::ValueForMoney); // table "Budget", "\r\rerror ! "

// A list cell: 0..5 the text of "Cotation 0".."Cotation 5" in table "Main" ("error !"); any
// other value nothing, or with `otherAsNumber` the number itself.
QString cotationCellWord(int rating, bool otherAsNumber = false);

} // namespace ratings
