// The games window's result cancellation: the double click, the box
// " Annuler " / " NO ", the message shown on the game's row and the reminder
// to take back a bye's paid mark.

#include "games/_PARTIES.h"

#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Polices.h"
#include "draw/fichiers_du_tirage.h"
#include "games/annulation_resultat.h"
#include "games/grille_parties.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Handles a double click on a grid cell. A decided game whose later games are still undecided gets
// the cancel box; otherwise a red notice shows on the row for two seconds. Either way, the
// paid-mark reminder may follow.
void Parties::Double_Button_case(int ligne, int colonne)
{
    // Any earlier box and reminder go first, so a double click anywhere in the grid also closes
    // them, even when it then does nothing.
    destroy_bdial_annule_resultat();
    // The cell after each team cell counts as that team cell, so only columns 2 and 5 go on.
    if (colonne == 3 || colonne == 6)
        --colonne;
    if (colonne != 2 && colonne != 5)
        return;
    const QLabel *cellule = m_grille->cellule(ligne, colonne);
    // An empty team cell means the row shows no game.
    if (!cellule || cellule->text().trimmed().isEmpty())
        return;
    // The grid's first row is row 1, so with an offset of 10, grid row 3 is game 12 of the round.
    const int nrst = offset();
    const tour_datac &tour = m_etat->tot_list_datac_parties().at(m_cc).at(m_tour);
    const int y = nrst + ligne - 1;
    // A row past the round's end, a bye, or a game with no result on side A has nothing to cancel.
    if (y >= tour.size() || est_IMPAIR(tour.at(y)) || tour.at(y).at(champ::rA).isEmpty())
        return;
    if (annulation_resultat::annulable(m_etat->tot_list_datac_parties(), m_cc, m_tour, y)) {
        construction_bdial_annule_resultat(ligne, nrst);
    } else {
        // The notice starts at the top-left corner of the rectangle rect_cases gives for this row
        // and columns 2 to 6.
        const QRect rangee = m_grille->rect_cases(ligne, 1, 2, 6);
        QLabel *l = message_transitoire(m_grille, QStringLiteral(" Résultat non annulable : une partie suivante est déjà jouée "),
                                        QStringLiteral("red"), QStringLiteral("ivory"),
                                        Polices::police(QStringLiteral("arial"), dim_lettre(), true), rangee.topLeft(), 2000);
        l->setObjectName(QStringLiteral("msg_non_annulable"));
    }
    // This is reached in both branches; the call returns at once unless the gains check-off is in
    // use.
    affiche_rappel_demarquer(y);
}

// Shows, centred 150 pixels below the window's top, a two-line warning naming the bye game that
// game y's winner was sent to, when that bye's side A carries the paid mark.
void Parties::affiche_rappel_demarquer(int y)
{
    // The gains check-off counts as in use only when it was asked for and its file exists in the
    // competition folder.
    if (!m_table_de_pointage_des_gains_demande
        || !QFileInfo::exists(cheminJoint(m_etat->path_concours(), fichiers_du_tirage::GAINS)))
        return;
    const std::optional<QString> ref =
        annulation_resultat::IMPAIR_pointe_en_aval(m_etat->tot_list_datac_parties(), m_cc, m_tour, y);
    if (!ref)
        return;
    QLabel *l = etiquette(this,
                          QStringLiteral(" Penser à démarquer le pointage des gains (éventuel) \n %1  << >>  IMPAIR (au tour suivant) ")
                              .arg(*ref),
                          Polices::police(QStringLiteral("arial"), dim_lettre()), QStringLiteral("red"), QStringLiteral("ivory"),
                          QStringLiteral("msg_demarquer_gains"));
    // Plain text, so a label holding markup characters shows as typed.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(l->styleSheet() + QStringLiteral("border: 1px solid black;"));
    // The label is three line heights for its two text lines, and 20 pixels wider than its size
    // hint.
    const int h = QFontMetrics(l->font()).lineSpacing() * 3;
    const int w = l->sizeHint().width() + 20;
    l->setGeometry((width() - w) / 2, 150, w, h);
    l->show();
    l->raise();
    // The label is kept so destroy_bdial_annule_resultat removes it together with the box.
    m_msg_demarquer = l;
}

// Builds the confirm box over the game's row: the game's text, then " Annuler ", which erases the
// result, and " NO ", which closes the box. The click captures ligne and nrst, so the erase acts
// on the game that was double-clicked.
void Parties::construction_bdial_annule_resultat(int ligne, int nrst)
{
    auto *box = new QFrame(m_grille);
    box->setObjectName(QStringLiteral("bdial_annule_resultat"));
    box->setStyleSheet(QStringLiteral("#bdial_annule_resultat { %1 border: 2px solid black; }")
                           .arg(style_couleurs(QString(), QStringLiteral("ivory"))));
    auto *pile = new QVBoxLayout(box);
    pile->setContentsMargins(6, 2, 6, 2);
    pile->setSpacing(2);
    // The game the cancel is about, as its row shows it: the box covers it.
    QLabel *partie = etiquette(box, QString(), Polices::helvetica(dim_lettre() - 2), COUL_LETTRE, QStringLiteral("ivory"),
                               QStringLiteral("lb_partie_annulee"));
    partie->setTextFormat(Qt::PlainText);
    partie->setAlignment(Qt::AlignCenter);
    pile->addWidget(partie);
    auto *rangee = new QHBoxLayout;
    pile->addLayout(rangee);
    const QFont police = Polices::helvetica(dim_lettre() - 2, true);
    const QString style = QStringLiteral("QPushButton { %1 border: 1px solid black; padding: 2px 10px; }"
                                         "QPushButton:pressed { %2 }")
                              .arg(style_couleurs(QStringLiteral("yellow"), QStringLiteral("grey25")),
                                   style_couleurs(QStringLiteral("yellow"), QStringLiteral("red")));
    // Every button gets the same font, style and hand cursor, and joins the button row in the
    // order the calls are made.
    const auto bouton = [&](const QString &texte, const QString &nom) {
        auto *b = new QPushButton(texte, box);
        b->setObjectName(nom);
        b->setFont(police);
        b->setStyleSheet(style);
        b->setCursor(Qt::PointingHandCursor);
        rangee->addWidget(b);
        return b;
    };
    // The stretches at both ends centre the two buttons, with 30 pixels between them.
    rangee->addStretch(1);
    connect(bouton(QStringLiteral(" Annuler "), QStringLiteral("bouton_annuler_resultat")), &QPushButton::clicked, this,
            [this, ligne, nrst] { efface_resultat(ligne, nrst); });
    rangee->addSpacing(30);
    QPushButton *non = bouton(QStringLiteral(" NO "), QStringLiteral("bouton_NO_annuler"));
    connect(non, &QPushButton::clicked, this, &Parties::destroy_bdial_annule_resultat);
    echap_repond(box, non);
    rangee->addStretch(1);
    QRect place = m_grille->rect_cases(ligne - 1, 3, 2, 6);
    const tour_datac &tour = m_etat->tot_list_datac_parties().at(m_cc).at(m_tour);
    // The game's text is shortened in the middle to the box width less 20 pixels. QList::value
    // gives an empty game for an index past the round.
    partie->setText(texte_elide(partie->font(), texte_partie(tour.value(nrst + ligne - 1)), place.width() - 20,
                                Qt::ElideMiddle));
    // As high as its texts need, within the grid.
    place.setHeight(std::max(place.height(), box->sizeHint().height()));
    // This keeps the box inside the grid. With a grid 400 high and a box 60 high, a top of 370
    // becomes 340; a box taller than the grid goes to 0.
    place.moveTop(std::clamp(place.top(), 0, std::max(0, m_grille->height() - place.height())));
    box->setGeometry(place);
    box->show();
    box->raise();
    // The box is kept so destroy_bdial_annule_resultat can remove it.
    m_bdial_annule = box;
}

// Removes the cancel box and the paid-mark reminder together; both double-click handling and
// erasing a result call it first.
void Parties::destroy_bdial_annule_resultat()
{
    retire_panneau(m_bdial_annule);
    retire_panneau(m_msg_demarquer);
}

// A CarreauError leaves issue at its default, so no row message appears; its text, with a note
// that the grid shows the stored games, goes to dit_avis. In both cases the grid is redrawn from
// nrst and the count of expected results is computed again.
void Parties::efface_resultat(int ligne, int nrst)
{
    destroy_bdial_annule_resultat();
    Etat_parties::issue_annulation issue;
    QString erreur;
    try {
        issue = m_etat->annule_resultat(m_cc, m_tour, nrst + ligne - 1);
    } catch (const CarreauError &e) {
        erreur = e.message() + QStringLiteral("\nLa grille montre les parties telles qu'elles sont enregistrées.");
    }
    dit_avis(erreur);
    derouler_grille_parties(nrst);
    calcul_et_affiche_nb_resultats_attendus();
    if (!issue.avis.isEmpty())
        affiche_msg_sur_ligne(ligne, issue.avis);
}

// Lays a red message frame over the rectangle rect_cases gives for the row and columns 1 to 7, at
// least as wide as its text, with a "click to close" line below. It installs the window as an
// event filter on the whole application until fermer_frame_label_msg_jeu_deja_utilise_par_ailleur
// removes it.
void Parties::affiche_msg_sur_ligne(int ligne, const QString &message)
{
    // Only one such message at a time: the previous frame and its filter go first.
    fermer_frame_label_msg_jeu_deja_utilise_par_ailleur();
    auto *cadre = new QFrame(m_grille);
    cadre->setObjectName(QStringLiteral("msg_jeu_deja_utilise"));
    cadre->setStyleSheet(QStringLiteral("#msg_jeu_deja_utilise { %1 border: 2px solid black; }")
                             .arg(style_couleurs(QString(), QStringLiteral("red"))));
    auto *pile = new QVBoxLayout(cadre);
    pile->setContentsMargins(4, 2, 4, 2);
    pile->setSpacing(0);
    QLabel *texte = etiquette(cadre, message, Polices::police(QStringLiteral("arial"), dim_lettre(), true),
                              QStringLiteral("yellow"), QStringLiteral("red"), QStringLiteral("texte_msg_jeu"));
    texte->setAlignment(Qt::AlignCenter);
    pile->addWidget(texte);
    QLabel *fermer = etiquette(cadre, QStringLiteral("   Clic pour fermer "),
                               Polices::police(QStringLiteral("arial"), dim_lettre() - 4, true), QStringLiteral("white"),
                               QStringLiteral("red"));
    fermer->setAlignment(Qt::AlignCenter);
    pile->addWidget(fermer);
    const QRect rangee = m_grille->rect_cases(ligne, 1, 1, 7);
    cadre->setGeometry(rangee.x(), rangee.y(), std::max(rangee.width(), cadre->sizeHint().width()),
                       cadre->sizeHint().height());
    cadre->show();
    cadre->raise();
    m_msg_ligne = cadre;
    qApp->installEventFilter(this);
}

void Parties::fermer_frame_label_msg_jeu_deja_utilise_par_ailleur()
{
    retire_panneau(m_msg_ligne, true);
    qApp->removeEventFilter(this);
}
