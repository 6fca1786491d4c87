// The bank window's deletions (a line, a range of lines, every line, the
// lines of chosen clubs) and its sorts.

#include "banks/_BANQUE.h"

#include "banks/fichiers_banque.h"
#include "banks/grille_adherents.h"
#include "banks/grille_banque.h"
#include "banks/mise_en_ordre.h"
#include "common/Confirmation.h"
#include "common/Polices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace grille_adherents;

namespace {

// Builds a prompt button as wide as `largeur` characters of `police` plus 6 pixels, white on
// grey70 at rest and in the given colours while hovered or focused.
QPushButton *bouton_prompt(QWidget *parent, const QString &texte, const QString &nom, const QFont &police,
                           int largeur, const QString &survol_texte, const QString &survol_fond)
{
    auto *bouton = new QPushButton(texte, parent);
    bouton->setObjectName(nom);
    bouton->setFont(police);
    bouton->setFixedWidth(largeur_caracteres(police, largeur) + 6);
    bouton->setStyleSheet(QStringLiteral("QPushButton { %1 border: 1px outset grey; padding: 1px; }"
                                         "QPushButton:hover, QPushButton:focus { %2 }")
                              .arg(style_couleurs(QStringLiteral("white"), QStringLiteral("grey70")),
                                   style_couleurs(survol_texte, survol_fond)));
    return bouton;
}

} // namespace

// ---- one line or a range ----

void Tableur::ouvre_msg_supprimer(int rangee, bool shift)
{
    // A row with no bank line behind it leaves the selection and the grid as they were.
    const std::optional<int> ligne = ligne_de_rangee(rangee);
    if (!ligne)
        return;
    // The selection is updated before any colouring, so a Shift-click extends the range that the
    // previous prompt showed.
    m_selection.clic(*ligne, shift);
    // Every line is reset to the plain cell colour first, so lines of an earlier, wider range lose
    // their highlight before the new range is coloured.
    for (int i = 0; i < m_list_inscrits.size(); ++i)
        m_list_inscrits[i].met(champ_adherent::coul_case, FOND_CASE);
    // With nothing chosen, bornes gives first > last and the loop colours no line.
    const auto [premiere, derniere] = m_selection.bornes(int(m_list_inscrits.size()));
    for (int i = premiere; i <= derniere; ++i)
        m_list_inscrits[i].met(champ_adherent::coul_case, COUL_SELECT);
    // The clicked row's rank text is used by the message when a single line is chosen.
    const QString rang = m_grille->cellule(rangee, 0).texte;
    // The grid is redrawn from its current top line so the new colours show without scrolling.
    derouler_grille_adherents(calcul_nrst0());

    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("msg_supprimer_inscriptions"));
    cadre->setStyleSheet(QStringLiteral("QFrame#msg_supprimer_inscriptions { %1 }").arg(style_couleurs(QString(), couleur_fond())));
    auto *boite = new QHBoxLayout(cadre);
    boite->setContentsMargins(0, 0, 0, 0);
    boite->setSpacing(0);
    const QFont police_bouton = Polices::police(QStringLiteral("arial"), 10, true);
    // Both buttons are 4 characters wide and turn yellow on grey25 when hovered or focused.
    QPushButton *ok = bouton_prompt(cadre, QStringLiteral("OK"), QStringLiteral("bouton_OK_supprimer"), police_bouton, 4,
                                    QStringLiteral("yellow"), QStringLiteral("grey25"));
    QPushButton *non = bouton_prompt(cadre, QStringLiteral("NO"), QStringLiteral("bouton_NO_supprimer"), police_bouton,
                                     4, QStringLiteral("yellow"), QStringLiteral("grey25"));
    const QFont gras = Polices::police(QStringLiteral("arial"), dim_lettre(), true);
    QLabel *message = etiquette(cadre, suppression_banque::message_suppression(m_selection, rang, int(m_list_inscrits.size())), gras,
                                QStringLiteral("red"), QStringLiteral("yellow"), QStringLiteral("message_supprimer"));
    message->setAlignment(Qt::AlignCenter);
    // At least 58 characters wide, so the prompt's width stays the same whatever the wording.
    message->setMinimumWidth(largeur_caracteres(gras, 58));
    boite->addWidget(ok);
    boite->addWidget(message);
    boite->addWidget(non);
    // OK deletes whatever the selection holds at that moment. NO closes the prompt with non =
    // true, so the highlight is cleared and the grid redrawn while the positions stay.
    connect(ok, &QPushButton::clicked, this, &Tableur::supprimer_ligne);
    connect(non, &QPushButton::clicked, this, [this] { eteint_msg_supprimer_inscriptions(true); });
    cadre->adjustSize();
    const QRect titres = m_grille->rect_titre(0).united(m_grille->rect_titre(champ_adherent::TouP));
    // The frame spans the title cells from column 0 to TouP, with its bottom edge on the titles'
    // bottom edge, so it covers the header row and not the lines below. Grid coordinates are
    // mapped into this window's coordinates.
    cadre->move(m_grille->mapTo(this, QPoint(titres.left(), titres.bottom() + 1 - cadre->height())));
    cadre->show();
    cadre->raise();
    ok->setFocus();
    // Kept so eteint_msg_supprimer_inscriptions can close this prompt later.
    m_msg_supprimer = cadre;
}

void Tableur::supprimer_ligne()
{
    // The bounds are read before vide, which discards the positions they come from.
    const auto [premiere, derniere] = m_selection.bornes(int(m_list_inscrits.size()));
    m_selection.vide();
    // Closing the prompt also resets the highlighted cells, before the lines are removed.
    eteint_msg_supprimer_inscriptions();
    if (premiere > derniere)
        return;
    suppression_banque::supprime_lignes(m_list_inscrits, premiere, derniere);
    // The top line is read after the removal and passed to premiere_ligne_bornee with the new
    // length before the grid is redrawn.
    const int debut = calcul_nrst0();
    Raz_cases_seulement_tableau_inscriptions();
    if (m_list_inscrits.isEmpty()) {
        // Cleared, as the whole bank (saved with its index there).
        Raz_tableau_inscriptions();
        return;
    }
    reinit_scrollbar_S();
    derouler_grille_adherents(premiere_ligne_bornee(debut, int(m_list_inscrits.size())));
    enregistre_modification();
}

void Tableur::eteint_msg_supprimer_inscriptions(bool non)
{
    m_WN->setFocus();
    // Whether a prompt was open is read before the frame is closed.
    const bool ouvert = !m_msg_supprimer.isNull();
    ferme_cadre(m_msg_supprimer);
    bool dorees = false;
    // Only cells in the selection colour are reset. dorees records whether any were, so the grid
    // is redrawn only when a highlight actually went.
    for (lineAdherent &l : m_list_inscrits) {
        if (l.valeur(champ_adherent::coul_case) == COUL_SELECT) {
            l.met(champ_adherent::coul_case, FOND_CASE);
            dorees = true;
        }
    }
    // The selection stays for a Shift-click after NO.
    if ((non || ouvert) && dorees)
        derouler_grille_adherents(calcul_nrst0());
}

// ---- every line ----

void Tableur::Button_1_titre_rang()
{
    // Any delete prompt and edit frames close first. An empty bank then gets no prompt at all.
    eteint_msg_supprimer_inscriptions();
    eteint_WModif();
    fermer_toutes_frames_modif();
    if (m_list_inscrits.isEmpty())
        return;
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("msg_supprimer_tout"));
    auto *boite = new QHBoxLayout(cadre);
    boite->setContentsMargins(0, 0, 0, 0);
    boite->setSpacing(0);
    const QFont petite = Polices::police(QStringLiteral("arial"), dim_lettre() - 2, true);
    // Smaller letters than the line prompt, 7 characters wide, ivory on black when hovered or
    // focused.
    QPushButton *ok = bouton_prompt(cadre, QStringLiteral("OK"), QStringLiteral("bouton_OK_supprimer_tout"), petite, 7,
                                    QStringLiteral("ivory"), QStringLiteral("black"));
    QPushButton *non = bouton_prompt(cadre, QStringLiteral("NO"), QStringLiteral("bouton_NO_supprimer_tout"), petite, 7,
                                     QStringLiteral("ivory"), QStringLiteral("black"));
    QLabel *message = etiquette(cadre, QStringLiteral("    SUPPRIMER TOUTES LES INSCRIPTIONS    "),
                                Polices::police(QStringLiteral("arial"), dim_lettre(), true), QStringLiteral("red"),
                                QStringLiteral("grey85"), QStringLiteral("message_supprimer_tout"));
    message->setStyleSheet(message->styleSheet() + QStringLiteral(" QLabel { border: 1px outset grey; }"));
    boite->addWidget(ok);
    boite->addWidget(message);
    boite->addWidget(non);
    // OK closes the frames and forgets the selection, because every line goes, then clears the
    // bank.
    connect(ok, &QPushButton::clicked, this, [this] {
        fermer_toutes_frames_modif();
        m_selection.vide();
        Raz_tableau_inscriptions();
    });
    // NO only closes the frames and leaves the bank untouched.
    connect(non, &QPushButton::clicked, this, [this] { fermer_toutes_frames_modif(); });
    cadre->adjustSize();
    const QRect titre = m_grille->rect_titre(0);
    // The frame lies over the title cell of column 0 alone, with its bottom edge on that cell's
    // bottom edge.
    cadre->move(m_grille->mapTo(this, QPoint(titre.left(), titre.bottom() + 1 - cadre->height())));
    cadre->show();
    cadre->raise();
    ok->setFocus();
    m_msg_supprimer_tout = cadre;
}

// ---- clubs ----

void Tableur::suppression_club()
{
    fermer_toutes_frames_modif();
    // Any earlier club dialog is removed first, so only one dialog exists at a time.
    destroy_frame_tableau_suppression_club();
    // This flag and the hidden legend are undone by destroy_frame_tableau_suppression_club.
    m_fenetre_tierce_affichee = true;
    m_legendes->hide();

    auto *support = new QFrame(this);
    support->setObjectName(QStringLiteral("support_suppression_club"));
    support->setStyleSheet(QStringLiteral("QFrame#support_suppression_club { %1 }").arg(style_couleurs(QString(), couleur_fond())));
    // The support frame takes the grid's geometry and paints the window background, so the grid is
    // hidden while the dialog is open.
    support->setGeometry(m_grille->geometry());
    auto *cadre = new QFrame(support);
    cadre->setObjectName(QStringLiteral("tableau_suppression_club"));
    cadre->setStyleSheet(QStringLiteral("QFrame#tableau_suppression_club { border: 5px groove grey; %1 }")
                             .arg(style_couleurs(QString(), QStringLiteral("grey80"))));
    auto *lignes = new QVBoxLayout(cadre);
    lignes->setContentsMargins(8, 8, 8, 8);
    lignes->addWidget(etiquette(cadre, QStringLiteral("Sélectionner les clubs à supprimer *"),
                                Polices::police(QStringLiteral("arial"), dim_lettre(), false), QStringLiteral("black"),
                                QStringLiteral("grey80")));
    m_liste_clubs = new QListWidget(cadre);
    m_liste_clubs->setObjectName(QStringLiteral("liste_clubs"));
    const QFont gras = Polices::police(QStringLiteral("arial"), dim_lettre(), true);
    m_liste_clubs->setFont(gras);
    // Extended selection lets several clubs be chosen at once, as the hint below the list
    // explains.
    m_liste_clubs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // 30 characters wide and 15 text lines high, each with a few pixels of margin.
    m_liste_clubs->setFixedSize(largeur_caracteres(gras, 30) + 20, 15 * QFontMetrics(gras).height() + 6);
    // Filled from the bank at opening time, sorted and with one entry for each stored value.
    m_liste_clubs->addItems(suppression_banque::clubs_de_banque(m_list_inscrits));
    lignes->addWidget(m_liste_clubs);
    auto *boutons = new QHBoxLayout;
    const QFont petite = Polices::police(QStringLiteral("arial"), dim_lettre() - 2, true);
    QPushButton *ok = bouton_prompt(cadre, QStringLiteral("OK"), QStringLiteral("bouton_OK_suppression_club"), petite, 7,
                                    QStringLiteral("grey15"), QStringLiteral("ivory"));
    QPushButton *fermer_bouton = bouton_prompt(cadre, QStringLiteral("Fermer"), QStringLiteral("bouton_fermer_suppression_club"),
                                               petite, 7, QStringLiteral("grey15"), QStringLiteral("ivory"));
    // The style from bouton_prompt is replaced: ivory on grey30 at rest, and grey15 on ivory only
    // when hovered, not when focused.
    for (QPushButton *b : {ok, fermer_bouton})
        b->setStyleSheet(QStringLiteral("QPushButton { %1 border: 1px outset grey; padding: 1px; } QPushButton:hover { %2 }")
                             .arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey30")),
                                  style_couleurs(QStringLiteral("grey15"), QStringLiteral("ivory"))));
    boutons->addWidget(ok);
    boutons->addStretch(1);
    boutons->addWidget(fermer_bouton);
    lignes->addLayout(boutons);
    lignes->addWidget(etiquette(cadre, QStringLiteral("* Si plusieurs clubs glisser bouton souris appuyé"), petite,
                                QStringLiteral("grey15"), QStringLiteral("grey80")));
    connect(ok, &QPushButton::clicked, this, &Tableur::suppression_des_club_in_list_inscrits);
    connect(fermer_bouton, &QPushButton::clicked, this, &Tableur::fermer_suppression_club);
    cadre->adjustSize();
    // Centred horizontally at the top of the support, never placed left of its edge.
    cadre->move(std::max(0, (support->width() - cadre->width()) / 2), 0);
    support->show();
    support->raise();
    // The support is stored, not the inner frame, so closing it removes the whole overlay with the
    // list.
    m_frame_suppression_club = support;
}

void Tableur::suppression_des_club_in_list_inscrits()
{
    // Once the dialog has been closed the list pointer is null, and the click does nothing.
    if (!m_liste_clubs)
        return;
    QStringList clubs;
    // Names are trimmed here and trimmed again by compte_lignes_clubs and supprime_clubs, so a
    // blank-padded entry also matches its unpadded twin.
    for (const QListWidgetItem *item : m_liste_clubs->selectedItems())
        clubs.append(item->text().trimmed());
    const int n = suppression_banque::compte_lignes_clubs(m_list_inscrits, clubs);
    // With no club selected, or no line matching, no question is asked.
    if (n == 0)
        return;
    const QString question = n == 1 ? QStringLiteral("Supprimer 1 joueur (club %2) de la banque locale ?").arg(clubs.join(QStringLiteral(", ")))
                                    : QStringLiteral("Supprimer %1 joueurs (clubs %2) de la banque locale ?")
                                          .arg(n)
                                          .arg(clubs.join(QStringLiteral(", ")));
    // Declining leaves both the bank and the list as they were.
    if (!Confirmation::demande(this, QStringLiteral("Suppression Club"), question))
        return;
    suppression_banque::supprime_clubs(m_list_inscrits, clubs);
    // The selection is forgotten because the remaining lines have moved.
    m_selection.vide();
    // The list shows the clubs still in the bank.
    m_liste_clubs->clear();
    m_liste_clubs->addItems(suppression_banque::clubs_de_banque(m_list_inscrits));
    Raz_cases_seulement_tableau_inscriptions();
    if (m_list_inscrits.isEmpty()) {
        Raz_tableau_inscriptions();
        return;
    }
    reinit_scrollbar_S();
    // Unlike a line deletion, the grid returns to its first line.
    derouler_grille_adherents(0);
    enregistre_modification();
}

void Tableur::fermer_suppression_club()
{
    destroy_frame_tableau_suppression_club();
    // The scroll bar is reset after the overlay goes.
    reinit_scrollbar_S();
}

void Tableur::destroy_frame_tableau_suppression_club()
{
    // Does nothing when no dialog is open, so it can safely run before a new one is built.
    if (!m_frame_suppression_club)
        return;
    ferme_cadre(m_frame_suppression_club);
    // Cleared because the list belonged to the closed frame; the null check in
    // suppression_des_club_in_list_inscrits depends on it.
    m_liste_clubs = nullptr;
    m_fenetre_tierce_affichee = false;
    m_legendes->show();
}

// ---- sorts ----

void Tableur::init_critere_ordination(int id)
{
    fermer_toutes_frames_modif();
    eteint_WModif();
    // The criterion is kept. The global function of the same name, which :: selects over this
    // member, then reorders the bank.
    m_critere_ordination = id;
    ::init_critere_ordination(m_list_inscrits, id);
    // Positions chosen before the sort would name other lines, so they are dropped.
    m_selection.vide();
    positionne_WN();
    // After a sort the grid shows the bank's last page.
    derouler_grille_adherents(derniere_page(int(m_list_inscrits.size())));
    enregistre_modification();
}
