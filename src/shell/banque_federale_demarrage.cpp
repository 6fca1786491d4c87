/*
 * Runs the federal-bank import once the menu is painted, and lays a progress panel over the menu
 * only when a progress call comes after half a second. reprend first asks reprise_federale whether
 * there is anything to look at and returns nothing at once if not. Otherwise it flushes pending
 * non-input events so the menu shows, then hands reprise_federale::reprend a callback that builds
 * the panel on its first late call and then feeds every count to the bar. The panel is deleted
 * once the import returns, and the import's notes go back to the caller.
 */
#include "shell/banque_federale_demarrage.h"

#include "banks/barre_progression.h"
#include "banks/reprise_federale.h"
#include "common/Ecran.h"
#include "common/Polices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace banque_federale_demarrage {

namespace {

// A shorter look shows no bar.
constexpr qint64 DELAI_BARRE_MS = 500;

// The panel over the menu: what is being done, and the bar.
QFrame *panneau_progression(QWidget *menu, BarreProgression *&barre)
{
    auto *panneau = new QFrame(menu);
    panneau->setObjectName(QStringLiteral("panneau_reprise_federale"));
    panneau->setAttribute(Qt::WA_StyledBackground);
    panneau->setStyleSheet(QStringLiteral("#panneau_reprise_federale { background-color: %1; border: 1px solid black; }")
                               .arg(hex_x11(QStringLiteral("grey90"))));
    auto *colonne = new QVBoxLayout(panneau);
    colonne->setContentsMargins(20, 14, 20, 20);
    colonne->setSpacing(14);
    colonne->addWidget(etiquette(panneau,
                                 QStringLiteral("Mise à jour de la banque fédérale laissée par une version antérieure :\n"
                                                "chaque joueur n'y aura plus qu'une ligne."),
                                 Polices::arial(12), QStringLiteral("black"), QString()),
                       0, Qt::AlignHCenter);
    barre = new BarreProgression(panneau);
    colonne->addWidget(barre, 0, Qt::AlignHCenter);
    panneau->adjustSize();
    // Centred on the menu and clamped at 0, so a panel larger than the menu starts at its corner
    // rather than off it; e.g. menu 800 wide, panel 400 gives x = 200.
    panneau->move(std::max(0, (menu->width() - panneau->width()) / 2), std::max(0, (menu->height() - panneau->height()) / 2));
    return panneau;
}

} // namespace

QStringList reprend(QWidget *menu)
{
    if (!reprise_federale::a_regarder())
        return {};
    // The menu is on the screen first: the look may last.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A QPointer, so the delete below does nothing when no panel was made, and the pointer reads
    // null if the panel was destroyed with its parent menu.
    QPointer<QFrame> panneau;
    BarreProgression *barre = nullptr;
    QElapsedTimer duree;
    duree.start();
    const QStringList notes = reprise_federale::reprend(Paths::current(), [&](int nb_cases) {
        // Built at most once, never without a menu; repaint paints it at once instead of waiting
        // for the event loop.
        if (!panneau && menu && duree.elapsed() > DELAI_BARRE_MS) {
            panneau = panneau_progression(menu, barre);
            panneau->show();
            panneau->raise();
            panneau->repaint();
        }
        // barre is set only together with panneau, so it is used only once the panel exists.
        if (panneau)
            barre->montre(nb_cases);
    });
    delete panneau;
    return notes;
}

} // namespace banque_federale_demarrage
