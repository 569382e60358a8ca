#pragma once
// A document's synthesis card as the user opens it: the "synthese" toolbar item (in the
// logbook, then the choice of every dive and its button), the card built and put into its
// window, the window shown and painted.
#include "application/widgets/ListWindows.h"
#include "logbook/Carnet.h"
#include "synthesis/CarnetSynthesis.h"
#include "synthesis/widgets/CarnetSynthesisWindows.h"

#include <QApplication>
#include <QMainWindow>
#include <QTextEdit>

namespace bench {

// The text view of the document's card (null before its windows are made).
inline QTextEdit* cardView(const ListDocument& doc)
{
    if (const auto* carnet = qobject_cast<const Carnet*>(&doc)) {
        const auto* windows = CarnetSynthesisWindows::of(carnet);
        return windows ? windows->syntheseField() : nullptr;
    }
    const auto* windows = doc.findChild<ListWindows*>();
    return windows ? windows->parts().synthesisText : nullptr;
}

inline void showCard(ListDocument& doc)
{
    doc.triggerToolbarItem(QStringLiteral("synthese"));
    if (auto* carnet = qobject_cast<Carnet*>(&doc)) {
        CarnetSynthesis* side = CarnetSynthesis::of(carnet);
        side->setSelectedDivesTag(CarnetSynthesis::AllDives);
        side->syntheseWindow();
    }
    if (QTextEdit* view = cardView(doc))
        view->window()->repaint();
    QApplication::processEvents();
}

} // namespace bench
