#include "points_window/notes_barre_points.h"

#include "common/Polices.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/notes_menus_points.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

const QString BG_HAUT = QStringLiteral("grey70");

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
    m_note = etiquette(fenetre, QString(), Polices::arial(fenetre->dim_lettre() - 4), QStringLiteral("black"), BG_HAUT,
                       QStringLiteral("note_menu"));
    m_note->hide();
    m_note_menu = etiquette(fenetre, QStringLiteral("Aucun résultat\nne doit être validé"), Polices::arial(10),
                            QStringLiteral("grey15"), QStringLiteral("lightyellow"), QStringLiteral("note_menu_def_points"));
    m_note_menu->hide();
    for (const QString &nom : boutons_annotes())
        if (auto *b = fenetre->barre_menus()->findChild<QToolButton *>(nom)) {
            b->installEventFilter(this);
            if (nom == QStringLiteral("menu_Def_Points") && b->menu()) {
                m_menu_def_points = b->menu();
                m_menu_def_points->installEventFilter(this);
            }
        }
}

void NotesBarrePoints::montre(QWidget *bouton)
{
    notes_menus_points::Etat e;
    const int cc = m_fenetre->concours_courant_lettre(), t = m_fenetre->num_tour_courant();
    e.tour = m_fenetre->etat().tour(cc, t);
    e.points_modifiables = m_fenetre->etat().modif_points_en_compte_possible(cc, t);
    e.affichage_clubs = m_fenetre->affichage_clubs();
    e.resultats_attendus = m_fenetre->Nombre_de_resultats_attendus();
    const std::optional<notes_menus_points::Note> n = notes_menus_points::note(bouton->objectName(), e);
    if (!n)
        return;
    m_note->setFont(Polices::police(n->famille, m_fenetre->dim_lettre() - 4, n->gras));
    m_note->setStyleSheet(style_couleurs(n->couleur, BG_HAUT));
    m_note->setText(n->texte);
    m_note->adjustSize();
    // At the button's left edge, pulled left as far as needed to stay on screen.
    const int droite = std::min(m_fenetre->width(), m_fenetre->largeur_ecran());
    const int x = std::min(bouton->mapTo(m_fenetre, QPoint(0, 0)).x(), droite - m_note->width());
    m_note->move(std::max(0, x), n->y);
    m_note->show();
    m_note->raise();
}

void NotesBarrePoints::montre_note_menu(QMenu *menu)
{
    if (m_fenetre->etatscorescope() != QStringLiteral("visible"))
        return;
    m_note_menu->adjustSize();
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
    } else if (event->type() == QEvent::Enter) {
        montre(static_cast<QWidget *>(objet));
    } else if (event->type() == QEvent::Leave) {
        m_note->hide();
    }
    return QObject::eventFilter(objet, event);
}
