// "INVERSER 2 Jeux  ": the lanes of two games of line A's first round (or
// two pools) exchanged, typed in a small panel.
#include "games/_PARTIES.h"

#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "games/grille_parties.h"
#include "games/inversion_jeux.h"
#include "games/tableau_jeux_libres.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void Parties::gestion_inversion_jeux()
{
    // Does nothing unless inversion_jeux allows a swap on the shown line and round.
    if (!inversion_jeux::inversion_permise(m_etat->tot_list_datac_parties(), m_cc, m_tour))
        return;
    suite_gestion_inversion_jeux();
}

void Parties::suite_gestion_inversion_jeux()
{
    // The swap works on lane numbers, so the numbered display is switched on first when it is off.
    if (!m_etat->jeux_numerotes())
        command_jeu_numerotes(QStringLiteral("OUI"));
    // Replaces any open panel and forgets both chosen games, so a new swap starts from the first
    // entry.
    fermer_frame_inversion_jeux();
    m_id_jeu1.reset();
    m_id_jeu2.reset();
    auto *f = new QFrame(this);
    f->setObjectName(QStringLiteral("frame_ivj"));
    f->setStyleSheet(QStringLiteral("#frame_ivj { %1 border: 2px solid black; }")
                         .arg(style_couleurs(QString(), QStringLiteral("ivory"))));
    auto *g = new QGridLayout(f);
    auto *croix = new QPushButton(QStringLiteral("X"), f);
    croix->setObjectName(QStringLiteral("fermer_ivj"));
    croix->setFont(Polices::arial(dim_lettre() - 4, true));
    croix->setCursor(Qt::PointingHandCursor);
    // "grey15" on the panel; "ivory" on "red" under the pointer.
    croix->setStyleSheet(QStringLiteral("QPushButton { %1 border: none; padding: 0px 4px; } QPushButton:hover { %2 }")
                             .arg(style_couleurs(QStringLiteral("grey15"), QStringLiteral("ivory")),
                                  style_couleurs(QStringLiteral("ivory"), QStringLiteral("red"))));
    connect(croix, &QPushButton::clicked, this, [this] { fermer_frame_inversion_jeux(); });
    g->addWidget(croix, 0, 1, Qt::AlignRight);
    const QFont police = Polices::arial(dim_lettre(), true);
    g->addWidget(etiquette(f, QStringLiteral("  Renseigner d'abord le 1er JEU,  \npuis renseigner le 2ème JEU"), police,
                           QStringLiteral("grey15"), QString()),
                 1, 0, 1, 2, Qt::AlignCenter);
    // Builds one column of the panel: a title, an entry eight digits wide, and a "Puis Return"
    // hint. Return in that entry is handed to Return_entry_jeu.
    const auto entree = [&](int colonne, const QString &titre, const QString &nom) {
        g->addWidget(etiquette(f, titre, police, QStringLiteral("blue"), QString()), 2, colonne, Qt::AlignCenter);
        auto *e = new QLineEdit(f);
        e->setObjectName(nom);
        e->setAlignment(Qt::AlignCenter);
        e->setFixedWidth(QFontMetrics(e->font()).horizontalAdvance(QStringLiteral("0")) * 8);
        e->setStyleSheet(style_couleurs(QStringLiteral("red"), QStringLiteral("grey95")));
        g->addWidget(e, 3, colonne, Qt::AlignCenter);
        g->addWidget(etiquette(f, QStringLiteral("Puis Return"), Polices::arial(dim_lettre() - 4, false),
                               QStringLiteral("grey15"), QString()),
                     4, colonne, Qt::AlignCenter);
        connect(e, &QLineEdit::returnPressed, this, [this, e] { Return_entry_jeu(e); });
        return e;
    };
    m_entry_jeu1 = entree(0, QStringLiteral("1er JEU"), QStringLiteral("entry_jeu1"));
    m_entry_jeu2 = entree(1, QStringLiteral("2ème JEU"), QStringLiteral("entry_jeu2"));
    // Forces the order of input: the second entry stays disabled until the first is accepted, and
    // OK until the second is.
    m_entry_jeu2->setEnabled(false);
    auto *ok = new QPushButton(QStringLiteral("OK"), f);
    ok->setObjectName(QStringLiteral("bn_OK_inversion"));
    ok->setEnabled(false);
    // Return on the focused button clicks it, as a click does.
    ok->setAutoDefault(true);
    ok->setStyleSheet(QStringLiteral("QPushButton { %1 } QPushButton:disabled { %2 } QPushButton:hover { %3 }")
                          .arg(style_couleurs(QStringLiteral("yellow"), QStringLiteral("red")),
                               style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey30")),
                               style_couleurs(QStringLiteral("ivory"), QStringLiteral("lightgreen"))));
    connect(ok, &QPushButton::clicked, this, &Parties::OK_inversion);
    g->addWidget(ok, 5, 0, 1, 2, Qt::AlignCenter);
    m_frame_ivj = f;
    f->adjustSize();
    // Centres the panel horizontally, 100 pixels below the window's top.
    f->move((width() - f->width()) / 2, 100);
    f->show();
    f->raise();
    m_entry_jeu1->setFocus();
}

void Parties::Return_entry_jeu(QLineEdit *e)
{
    // Entries are always checked against line A's first round, whatever is shown. Pool rules apply
    // only while the first pool round is shown.
    const tour_datac &tour = m_etat->tot_list_datac_parties().at(0).at(0);
    const bool poules = m_etat->poules() && m_cc == 0 && m_tour == 0;
    const std::optional<int> i = inversion_jeux::jeu_accepte(tour, e->text(), poules);
    if (!i) {
        // A rejected entry is emptied and stays enabled for another try.
        e->clear();
        return;
    }
    // An accepted entry is locked, so its game cannot change before OK.
    e->setEnabled(false);
    if (e == m_entry_jeu1) {
        m_id_jeu1 = i;
        m_entry_jeu2->setEnabled(true);
        m_entry_jeu2->setFocus();
    } else {
        m_id_jeu2 = i;
        // Finds the OK button by its object name inside the panel.
        if (auto *ok = m_frame_ivj->findChild<QPushButton *>(QStringLiteral("bn_OK_inversion"))) {
            ok->setEnabled(true);
            ok->setCursor(Qt::PointingHandCursor);
            ok->setFocus();
        }
    }
}

void Parties::OK_inversion()
{
    // Does nothing until both games have been accepted.
    if (!m_id_jeu1 || !m_id_jeu2)
        return;
    bool fait = false;
    try {
        // The pool swap only while the first pool round is shown; elsewhere
        // two games swap, as the lane checks did.
        fait = m_etat->inverse_2_jeux(*m_id_jeu1, *m_id_jeu2, m_etat->poules() && m_cc == 0 && m_tour == 0);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
    // Two pools of which one holds a bye: nothing is swapped, the panel stays.
    if (!fait)
        return;
    // Redraws the grid from the current offset, so the exchanged lanes appear before the panel
    // closes.
    derouler_grille_parties(offset());
    fermer_frame_inversion_jeux();
    // The next step is often a new first lane: its entry takes the keyboard.
    if (m_jeux_libres && m_jeux_libres->entree_premier_jeu() && m_jeux_libres->entree_premier_jeu()->isEnabled())
        m_jeux_libres->entree_premier_jeu()->setFocus();
}

void Parties::fermer_frame_inversion_jeux()
{
    retire_panneau(m_frame_ivj);
}

void Parties::aide_inverser_2_jeux()
{
    // Anchored on menu_Jeux_numerotes with one title line.
    affiche_aide_menu(
        QStringLiteral("aide_inverser_2_jeux"),
        {QStringLiteral("Inverser 2 JEUX"),
         QStringLiteral("Ce qui change est l'attribution des jeux : les parties restent les mêmes."),
         QStringLiteral("L'affichage des jeux doit être actif (\"OUI\")."),
         QStringLiteral("En poules : soit les deux jeux d'une même poule, soit un jeu d'une poule avec un jeu"),
         QStringLiteral("d'une autre poule, une poule avec IMPAIR étant exclue ; sinon deux jeux quelconques."),
         QStringLiteral("Clic pour fermer")},
        QStringLiteral("menu_Jeux_numerotes"));
}
