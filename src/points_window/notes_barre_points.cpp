/*
 * Wires the menu-bar notes into the points window. Each annotated button found in the bar gets a
 * callback, handed to annote_bouton, that rebuilds the note inputs from the window's current
 * letter and round and asks notes_menus_points for the text. The "Déf. Points" drop-down gets this
 * object as event filter, which shows one yellow label while the pointer is inside it. That label
 * is created hidden once and afterwards only moved, shown and hidden.
 */
#include "points_window/notes_barre_points.h"

#include "common/Polices.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/notes_menus_points.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

const QStringList &boutons_annotes()
{
    static const QStringList b{QStringLiteral("fileMenu_jeu_numerotes"), QStringLiteral("menu_Def_Points"),
                               QStringLiteral("fileMenu_Points"), QStringLiteral("fileMenu_affiche_clubs"),
                               QStringLiteral("menu_Suite_elimination")};
    return b;
}

} // namespace

NotesBarrePoints::NotesBarrePoints(Parties_a_points *fenetre) : QObject(fenetre), m_fenetre(fenetre)
{
    m_note_menu = etiquette(fenetre, QStringLiteral("Aucun résultat\nne doit être validé"), Polices::arial(10),
                            QStringLiteral("grey15"), QStringLiteral("lightyellow"), QStringLiteral("note_menu_def_points"));
    m_note_menu->hide();
    // A button absent from the current bar, such as "fileMenu_Points" outside the X-points kind,
    // is skipped because findChild finds nothing.
    for (const QString &nom : boutons_annotes())
        if (auto *b = fenetre->barre_menus()->findChild<QToolButton *>(nom)) {
            fenetre->annote_bouton(b, [fenetre, nom]() -> std::optional<NoteBarre> {
                notes_menus_points::Etat e;
                // Letter, round and state are read each time the callback runs, so the note
                // follows the round on screen.
                const int cc = fenetre->concours_courant_lettre(), t = fenetre->num_tour_courant();
                e.tour = fenetre->etat().tour(cc, t);
                e.points_modifiables = fenetre->etat().modif_points_en_compte_possible(cc, t);
                e.affichage_clubs = fenetre->affichage_clubs();
                e.resultats_attendus = fenetre->Nombre_de_resultats_attendus();
                const std::optional<notes_menus_points::Note> n = notes_menus_points::note(nom, e);
                if (!n)
                    return std::nullopt;
                // The note's font follows the window's letter size, four points smaller.
                return NoteBarre{n->texte, n->couleur, Polices::police(n->famille, fenetre->dim_lettre() - 4, n->gras), n->y};
            });
            if (nom == QStringLiteral("menu_Def_Points") && b->menu()) {
                m_menu_def_points = b->menu();
                m_menu_def_points->installEventFilter(this);
            }
        }
}

void NotesBarrePoints::montre_note_menu(QMenu *menu)
{
    // No note unless the score keypad state is "visible".
    if (m_fenetre->etatscorescope() != QStringLiteral("visible"))
        return;
    m_note_menu->adjustSize();
    // The menu's position is global; it is mapped into window coordinates and the label set 37
    // pixels lower.
    m_note_menu->move(m_fenetre->mapFromGlobal(menu->pos()) + QPoint(0, 37));
    m_note_menu->show();
    m_note_menu->raise();
}

bool NotesBarrePoints::eventFilter(QObject *objet, QEvent *event)
{
    if (objet == m_menu_def_points) {
        if (event->type() == QEvent::Enter)
            montre_note_menu(m_menu_def_points);
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            m_note_menu->hide();
    }
    // The filter never consumes an event.
    return QObject::eventFilter(objet, event);
}
