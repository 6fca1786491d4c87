// The bank window's member cards: the panel behind the printer figurine and
// its three choices.

#include "banks/_BANQUE.h"

#include "banks/cartes_membre.h"
#include "banks/fichiers_banque.h"
#include "banks/grille_adherents.h"
#include "banks/grille_banque.h"
#include "common/Erreur.h"
#include "common/Polices.h"

#include <QButtonGroup>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Each value is the id of the radio button at that place in the list of texts: 0 is without verso,
// 1 with verso, 2 clears the marks. group_1_select reads it back through checkedId.
enum ChoixCartes { SansVerso, AvecVerso, Effacer };

// A small panel button, seven characters of Arial 8 wide plus 8 pixels, whose colours invert on
// hover.
QPushButton *bouton_panneau(QWidget *parent, const QString &texte, const QString &nom)
{
    auto *bouton = new QPushButton(texte, parent);
    bouton->setObjectName(nom);
    const QFont police = Polices::arial(8);
    bouton->setFont(police);
    bouton->setFixedWidth(largeur_caracteres(police, 7) + 8);
    bouton->setCursor(Qt::PointingHandCursor);
    bouton->setStyleSheet(QStringLiteral("QPushButton { %1 border: 1px outset grey; } QPushButton:hover { %2 }")
                              .arg(style_couleurs(QStringLiteral("black"), QStringLiteral("grey75")),
                                   style_couleurs(QStringLiteral("ivory"), QStringLiteral("black"))));
    return bouton;
}

} // namespace

// Opens the card panel, or nothing when enregistre_bk_locale fails. The edit frames, the delete
// message and any earlier card panel are closed first, so m_panneau_cartes holds the one open
// panel.
void Tableur::Button_1_figurine_imprimante()
{
    if (!enregistre_bk_locale())
        return;
    eteint_WModif();
    fermer_toutes_frames_modif();
    eteint_msg_supprimer_inscriptions();
    fermer_panneau_cartes();

    auto *panneau = new QFrame(this);
    panneau->setObjectName(QStringLiteral("panneau_cartes"));
    panneau->setStyleSheet(QStringLiteral("QFrame#panneau_cartes { border: 1px solid black; %1 }"
                                          "QRadioButton { %1 }")
                               .arg(style_couleurs(QStringLiteral("black"), QStringLiteral("grey85"))));
    auto *grille = new QGridLayout(panneau);
    grille->setContentsMargins(4, 4, 4, 4);
    // The group is a child of the panel, so it goes when the panel is closed. Its ids are the list
    // indices that ChoixCartes names.
    m_choix_cartes = new QButtonGroup(panneau);
    const QStringList textes{QStringLiteral("Création fichier licences SANS verso des cases vides"),
                             QStringLiteral("Création fichier licences AVEC verso des cases vides"),
                             QStringLiteral("Effacer toutes les cases") + QString(17, QLatin1Char(' '))};
    for (int i = 0; i < textes.size(); ++i) {
        auto *choix = new QRadioButton(textes.at(i), panneau);
        choix->setObjectName(QStringLiteral("choix_cartes_%1").arg(i));
        choix->setFont(Polices::arial(10));
        // The first choice, without verso, starts checked, so checkedId always gives one of the
        // three choices.
        choix->setChecked(i == SansVerso);
        m_choix_cartes->addButton(choix, i);
        grille->addWidget(choix, i, 0);
    }
    QPushButton *ok = bouton_panneau(panneau, QStringLiteral("OK"), QStringLiteral("bouton_cartes_OK"));
    connect(ok, &QPushButton::clicked, this, &Tableur::group_1_select);
    // OK spans rows 0 and 1 beside the first two choices; FERMER sits on row 2 beside the third.
    grille->addWidget(ok, 0, 1, 2, 1);
    QPushButton *fermer = bouton_panneau(panneau, QStringLiteral("FERMER"), QStringLiteral("bouton_cartes_FERMER"));
    connect(fermer, &QPushButton::clicked, this, &Tableur::fermer_panneau_cartes);
    grille->addWidget(fermer, 2, 1);
    panneau->adjustSize();

    // Over the upper right of the grid, from column 4 to column 10, rows 0 to 3.
    const QRect zone = m_grille->rect_cellule(0, 4).united(m_grille->rect_cellule(3, champ_adherent::Reprise))
                           .translated(m_grille->pos());
    // The panel's right edge is aligned with the zone's right edge, but the panel never starts
    // left of the zone. For example, with zone left 400, right 699 and a panel 200 wide, x =
    // max(400, 500) = 500.
    panneau->move(std::max(zone.left(), zone.right() + 1 - panneau->width()), zone.top());
    panneau->show();
    panneau->raise();
    m_panneau_cartes = panneau;
}

void Tableur::fermer_panneau_cartes() { ferme_cadre(m_panneau_cartes); }

// The steps run in this order: store the marks when there are inscriptions and the mark file
// exists, then clear or print, then save the whole change. Any failure returns with the panel
// still open.
void Tableur::group_1_select()
{
    if (!m_panneau_cartes)
        return;
    // A bank that could not be read is never written over. The call only shows why.
    if (m_banque_illisible) {
        enregistre_bk_locale(); // says why nothing is written
        return;
    }
    const int choix = m_choix_cartes->checkedId();
    if (!m_list_inscrits.isEmpty() && QFile::exists(chemin_dico_nomprenom_coche())
        && !sans_erreur([this] { cartes_membre::enregistre_marques(m_list_inscrits); }))
        return;
    if (choix == Effacer) {
        cartes_membre::efface_marques(m_list_inscrits);
        // After the marks are cleared, the grid is drawn again from the row that calcul_nrst0
        // gives.
        derouler_grille_adherents(calcul_nrst0());
    } else if (!imprimer_carte_membre_A4(choix == AvecVerso)) {
        return; // the panel stays open
    }
    // The bank, its index and the memories of the marks, as one change; a
    // bank that cannot be saved goes back to what is stored, marks included.
    if (!enregistre_modification(true))
        return;
    fermer_panneau_cartes();
}

// Returns false only when a CarreauError is caught, after its message is shown. Zero cards still
// returns true, and the grid is redrawn only when at least one card was printed.
bool Tableur::imprimer_carte_membre_A4(bool verso)
{
    try {
        if (cartes_membre::imprimer_carte_membre_A4(m_list_inscrits, verso) > 0)
            derouler_grille_adherents(calcul_nrst0());
    } catch (const CarreauError &e) {
        montre_erreur(e.message());
        return false;
    }
    return true;
}
