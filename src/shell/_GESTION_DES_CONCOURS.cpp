/*
 * Builds and runs the competition-management menu: a menu bar, a clickable club banner, a model
 * chooser and a grid of competition slots, each row holding a date cell, a mark cell laid over a
 * "Concours N" label, and a GO button made by creation_bouton_GO. Slot data lives in m_creneaux;
 * each click handler asks it to change (mark, date, deletion) and then affiche_ligne repaints that
 * row from it. Failures arrive as CarreauError and are shown on screen, and the window stays open.
 * Presses and pointer moves on the banner, the model mark, the grid and the row cells all reach
 * eventFilter, which finds the row from each widget's "creneau" property. commandement must run
 * after construction, since it creates every widget the other methods use.
 */
#include "shell/_GESTION_DES_CONCOURS.h"

#include "banks/_BANQUE.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "shell/demarrage.h"
#include "shell/identite_club.h"
#include "shell/panneau_identite_club.h"
#include "shell/rappel_definition.h"
#include "shell/suppression_concours.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Background of every grooved frame and of the labels placed inside them, so those labels blend
// into their frame.
const QString GRIS_CADRE = QStringLiteral("#ddddcc");

using Polices::arial;
using Polices::helvetica;

// A frame with a grooved border on the given background.
QFrame *cadre_creuse(QWidget *parent, const QString &nom, int epaisseur)
{
    auto *cadre = new QFrame(parent);
    cadre->setObjectName(nom);
    // The rule is keyed on the object name so the groove applies to this frame only; a plain
    // QFrame selector would also reach the QLabels inside, which are QFrames too. The two-argument
    // arg fills %1 and %2, then the chained calls fill %3 with the thickness and %4 with the
    // border colour.
    cadre->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border: %3px groove %4; }")
                             .arg(nom, hex_x11(GRIS_CADRE))
                             .arg(epaisseur)
                             .arg(hex_x11(QStringLiteral("grey85"))));
    return cadre;
}

// A small cell with a ridged border ("ivory"), for the marks; `survol`: its
// text turns red under the pointer.
QString style_case(bool survol)
{
    // Used without hover for the model marks and with hover for the slot mark cells; when `survol`
    // is false only the base rule is returned.
    return QStringLiteral("QLabel { %1 border: 2px ridge %2; }")
               .arg(style_couleurs(QStringLiteral("black"), QStringLiteral("ivory")), hex_x11(QStringLiteral("grey80")))
        + (survol ? QStringLiteral("QLabel:hover { color: %1; }").arg(hex_x11(QStringLiteral("red"))) : QString());
}

// The lines of a help panel: the first and last red, the others grey20.
QList<LignePanneau> lignes_aide(const QList<std::tuple<int, QString, QFont>> &lignes)
{
    // Each tuple gives a count of leading blanks, the text and the font: {12, "Il est…"} becomes
    // twelve spaces followed by the text. A single line is both first and last, so it is red; an
    // empty list gives an empty result.
    QList<LignePanneau> resultat;
    for (int i = 0; i < lignes.size(); ++i) {
        const auto &[blancs, texte, police] = lignes.at(i);
        const bool bord = i == 0 || i == lignes.size() - 1;
        resultat.append({QString(blancs, QLatin1Char(' ')) + texte,
                         bord ? QStringLiteral("red") : QStringLiteral("grey20"), police});
    }
    return resultat;
}

// A drop-down button of the menu bar (Helvetica bold at the letter size,
// "grey25", ridged border); its menu is returned.
QMenu *bouton_barre(QFrame *barre, const QString &texte, const QString &nom, int dim_lettre)
{
    // The button is parented to the bar but not put in its layout; callers add
    // menu->parentWidget(), which is this button, to the bar's row themselves.
    auto *b = new QToolButton(barre);
    b->setObjectName(nom);
    b->setText(texte);
    b->setFont(helvetica(dim_lettre));
    b->setPopupMode(QToolButton::InstantPopup);
    // InstantPopup opens the menu on a press of the whole button; the menu-indicator rule hides
    // the arrow that this mode would otherwise draw.
    b->setStyleSheet(QStringLiteral("QToolButton { %1 border: 1px ridge %2; padding: 2px 8px; }"
                                    "QToolButton::menu-indicator { image: none; }")
                         .arg(style_couleurs(QStringLiteral("grey25"), QStringLiteral("grey75")),
                              hex_x11(QStringLiteral("grey90"))));
    auto *menu = new QMenu(b);
    menu->setStyleSheet(style_menu_deroulant());
    b->setMenu(menu);
    return menu;
}

// Adds an action named `nom` to `menu`; the menu is the connection's context, so the action's
// lambda stops being called once the menu is destroyed.
template <typename Action>
void entree_barre(QMenu *menu, const QString &texte, const QString &nom, Action &&action)
{
    QAction *a = menu->addAction(texte);
    a->setObjectName(nom);
    QObject::connect(a, &QAction::triggered, menu, std::forward<Action>(action));
}

} // namespace

// The display name is read again through identite_club::lecture_nom_logo(), so `nom_logo` is
// ignored, as are the window and letter-size parameters.
Gestion::Gestion(const QString &nom_logo, const QString &dossier_courant, const QString &mode,
                 QWidget * /*feuille_a_fermer*/, int /*dim_lettre*/, int nb_concours_avec_tournoi, int nb_concours_max)
    : Ecran(QStringLiteral("grey75"), 16)
    , m_nom_logo(identite_club::lecture_nom_logo())
    , m_dossier_courant(dossier_courant)
    , m_mode(mode)
    , m_nb_concours_avec_tournoi(nb_concours_avec_tournoi)
    , m_nb_concours_max(nb_concours_max)
    , m_date_du_jour(creneaux::date_du_jour())
    , m_creneaux(dossier_courant, m_date_du_jour)
{
    Q_UNUSED(nom_logo);
    setObjectName(QStringLiteral("gestion"));
    // What the start could not make is said on the menu, which opens all the
    // same (a data folder that accepts only reads is looked at).
    try {
        // A failure here does not stop construction: the message waits in m_preparation until
        // commandement can show it in the window.
        demarrage::prepare_banquesCR();
    } catch (const CarreauError &e) {
        m_preparation.append(e.message());
    }
}

// Example: in "AVEC TOURNOI" on a screen 1080 pixels high the configured tournament count is used,
// but at 768 pixels the grid falls back to 9 rows. Every other folder gives the 4 rows of the
// classic model.
int Gestion::nb_creneaux() const
{
    if (m_dossier_courant == QStringLiteral("AVEC TOURNOI"))
        return hauteur_ecran() > 800 ? m_nb_concours_avec_tournoi : 9;
    return 4;
}

// Gives the model name for the grid's header, which creation_grille upper-cases: "EN MITIGE"
// becomes "MODÈLE MITIGÉ", and an unknown folder name appears as it stands.
QString Gestion::nom_modele_affiche() const
{
    if (m_dossier_courant == QStringLiteral("AVEC TOURNOI"))
        return QStringLiteral("TOURNOI");
    if (m_dossier_courant == QStringLiteral("EN MITIGE"))
        return QStringLiteral("MITIGÉ");
    return m_dossier_courant;
}

void Gestion::commandement()
{
    try {
        // A non-empty returned string is itself a message to report; it joins the bank-preparation
        // messages, as does a thrown error.
        const QString cartes = demarrage::prepare_dossiers_cartes();
        if (!cartes.isEmpty())
            m_preparation.append(cartes);
    } catch (const CarreauError &e) {
        m_preparation.append(e.message());
    }
    // The menu bar comes first because creation_logo places the banner under its height, and the
    // body is built before the codes invitation, so the refresh from affiche_nom_logo only takes
    // effect through the explicit call below.
    creation_menus();
    creation_logo();
    creation_version();
    continue_commandement();
    m_indication_codes = etiquette(this,
                                   QStringLiteral("Vous pouvez éventuellement initialiser les codes\n"
                                                  "comité et club en cliquant sur le nom de votre club"),
                                   arial(12, false), QStringLiteral("grey15"), QStringLiteral("grey75"),
                                   QStringLiteral("indication_codes"));
    m_indication_codes->adjustSize();
    m_indication_codes->move(20, 100);
    met_a_jour_indication_codes();
    montre_plein_ecran();
    setFocus();
    // Every collected start-up message appears in one box, one per line, after the window is
    // already full screen.
    if (!m_preparation.isEmpty())
        affiche_erreur_ecran(m_preparation.join(QStringLiteral("\n")));
}

// ---- menu bar, banner, version ----

void Gestion::creation_menus()
{
    // barre_menus must give the bar a QHBoxLayout, since static_cast does not check the layout's
    // type.
    m_barre = barre_menus(this);
    auto *rangee = static_cast<QHBoxLayout *>(m_barre->layout());

    const auto bouton = [this](const QString &texte, const QString &nom) {
        return bouton_barre(m_barre, texte, nom, dim_lettre());
    };
    const auto entree = [](QMenu *menu, const QString &texte, const QString &nom, auto &&action) {
        QAction *a = menu->addAction(texte);
        a->setObjectName(nom);
        QObject::connect(a, &QAction::triggered, menu, action);
    };

    creation_menu_Banque(m_barre);
    // Banque stays at the left end; the stretch pushes Aide and Quitter to the right end of the
    // bar.
    rangee->addStretch(1);
    QMenu *aide = bouton(QStringLiteral("Aide"), QStringLiteral("menu_Aide"));
    entree(aide, QStringLiteral("AIDE NOM CLUB"), QStringLiteral("action_aide_nom_club"), [this] { Aide_nom_club(); });
    entree(aide, QStringLiteral("AIDE GLOBALE"), QStringLiteral("action_aide_globale"), [this] { Aide_globale(); });
    rangee->addWidget(aide->parentWidget());
    QMenu *quitter_menu = bouton(QStringLiteral("Quitter"), QStringLiteral("menu_Quitter"));
    entree(quitter_menu, QStringLiteral("QUITTER "), QStringLiteral("action_quitter"), [this] { quitter(); });
    rangee->addWidget(quitter_menu->parentWidget());

    // The bar spans the whole screen width at its natural height; the banner is then moved to just
    // below it.
    m_barre->setGeometry(0, 0, largeur_ecran(), m_barre->sizeHint().height());
}

void Gestion::creation_menu_Banque(QFrame *barre)
{
    QMenu *banque = bouton_barre(barre, QStringLiteral("Banque"), QStringLiteral("menu_Banque"), dim_lettre());
    entree_barre(banque, QStringLiteral("OUVRIR la BANQUE"), QStringLiteral("action_ouvrir_banque"),
                 [this] { affiche_banque(); });
    static_cast<QHBoxLayout *>(barre->layout())->addWidget(banque->parentWidget());
}

void Gestion::affiche_banque()
{
    // Any open help panel is closed before the bank opens, so it is not left behind the bank
    // window.
    fermer_Aides();
    // The bank lies over the menu, which is seen again when it closes.
    auto *banque = new Tableur(m_nom_logo);
    // The club's numbers may be recorded from the bank's banner.
    connect(banque, &QObject::destroyed, this, &Gestion::met_a_jour_indication_codes);
    banque->commandement();
}

void Gestion::creation_logo()
{
    // The label starts empty and affiche_nom_logo gives it its text, font and colours; the event
    // filter turns a press on it into affiche_identite_club.
    m_banniere = etiquette(this, QString(), QFont(), QString(), QString(), QStringLiteral("banniere"));
    m_banniere->setCursor(Qt::PointingHandCursor);
    m_banniere->move(0, m_barre->height());
    m_banniere->installEventFilter(this);
    affiche_nom_logo();
}

// Also called when the identity panel reports a newly saved name. Example: with dim_lettre 12 the
// invitation uses size 16 and a club name uses size 30.
void Gestion::affiche_nom_logo()
{
    // Without a display name (a fresh install) the banner invites the
    // organizer to enter it.
    if (m_nom_logo.isEmpty()) {
        m_banniere->setText(QStringLiteral(" Cliquez ici pour saisir le nom de votre club"));
        m_banniere->setFont(arial(dim_lettre() + 4));
        m_banniere->setStyleSheet(style_couleurs(QStringLiteral("blue"), QStringLiteral("grey75")));
    } else {
        m_banniere->setText(QStringLiteral(" ") + m_nom_logo);
        m_banniere->setFont(arial(2 * dim_lettre() + 6));
        m_banniere->setStyleSheet(style_couleurs(QStringLiteral("grey25"), QStringLiteral("grey75")));
    }
    m_banniere->adjustSize();
    met_a_jour_indication_codes();
}

// The label shows only when a club name exists and at least one of the two numbers is empty or
// unreadable; with no name at all, the banner itself is the invitation.
void Gestion::met_a_jour_indication_codes()
{
    if (!m_indication_codes)
        return;
    // The invitation goes once the club's numbers are recorded.
    bool codes = false;
    try {
        const auto [comite, club] = identite_club::numeros_enregistres(m_nom_logo);
        codes = !comite.isEmpty() && !club.isEmpty();
    } catch (const CarreauError &) {
        // An unreadable record: the invitation stays.
    }
    m_indication_codes->setVisible(!m_nom_logo.isEmpty() && !codes);
}

void Gestion::creation_version()
{
    auto *version = etiquette(this, QStringLiteral("ZIdad du 2026 07 11"), helvetica(12, false),
                              QStringLiteral("grey15"), QStringLiteral("grey75"), QStringLiteral("version"));
    version->adjustSize();
    // Placed after adjustSize so its width is that of the text: 20 pixels from the right edge and
    // 90 above the bottom of the screen.
    version->move(largeur_ecran() - 20 - version->width(), hauteur_ecran() - 90);
}

// ---- body: title, model chooser, slot grid ----

void Gestion::continue_commandement()
{
    // An identity panel still open from an earlier pass is hidden before the body is rebuilt.
    if (m_identite)
        m_identite->hide();
    m_choix_modele = creation_choix_modele();
    m_grille = creation_grille();

    auto *titre = etiquette(this, QStringLiteral("GESTION DES CONCOURS"), arial(20), QStringLiteral("grey15"),
                            QStringLiteral("grey75"), QStringLiteral("titre"));
    titre->adjustSize();
    titre->move((largeur_ecran() - titre->width()) / 2, 170);

    // Slot data is loaded only now because it fills rows that must already exist and may disable
    // the whole grid.
    recupere_fichier_pickle_date_case_a_cocher();

    const int W = largeur_ecran();
    const int H = hauteur_ecran();
    const int Wc = m_choix_modele->width();
    const int Hc = m_choix_modele->height();
    const int Wg = m_grille->width();
    // For the tournament folder the vertical centring uses a fixed height of 540 instead of the
    // grid's own height.
    const int Hg = m_dossier_courant == QStringLiteral("AVEC TOURNOI") ? 540 : m_grille->height();
    // Example with W=1920, Wc=300, Wg=600: the grid lands at x = 497 + 325 = 822 and the chooser
    // at x = (1920 − 975)/2 = 472, so the chooser ends at 772, 50 pixels left of the grid. Each
    // frame is centred vertically on its own height.
    m_grille->move((W - (Wc + Wc / 12 + Wg)) / 2 + Wc + Wc / 12, (H - Hg) / 2);
    m_choix_modele->move((W - (Wc + Wc / 4 + Wg)) / 2, (H - Hc) / 2);

    try {
        // A failure to create the licence folder is reported, but the menu stays usable.
        demarrage::cree_dossier_licences_clubs();
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
}

// Only CLASSIQUE is active: its mark starts as " X ", it is the only mark the event filter
// watches, and a press on it only closes a deletion dialogue. The other two rows are disabled and
// greyed.
QFrame *Gestion::creation_choix_modele()
{
    QFrame *cadre = cadre_creuse(this, QStringLiteral("choix_modele"), 3);
    auto *grille = new QGridLayout(cadre);
    grille->setContentsMargins(14, 10, 14, 14);
    grille->setVerticalSpacing(8);
    grille->addWidget(etiquette(cadre, QStringLiteral("CHOIX D'UN MODÈLE"), arial(20), QStringLiteral("grey25"), GRIS_CADRE),
                      0, 0, 1, 2);
    const QList<std::pair<QString, QString>> lignes = {{QStringLiteral(" X "), QStringLiteral("  CLASSIQUE")},
                                                       {QString(), QStringLiteral("  TOURNOI (à venir)")},
                                                       {QString(), QStringLiteral("  MITIGÉ (à venir)")}};
    for (int i = 0; i < lignes.size(); ++i) {
        auto *marque = etiquette(cadre, lignes.at(i).first, arial(12), QString(), QString());
        marque->setStyleSheet(style_case(false));
        marque->setAlignment(Qt::AlignCenter);
        // Three characters wide plus 8 pixels for the ridge border and its spacing.
        marque->setFixedWidth(largeur_caracteres(arial(12), 3) + 8);
        auto *nom = etiquette(cadre, lignes.at(i).second, arial(dim_lettre()),
                              i == 0 ? QStringLiteral("black") : QStringLiteral("grey55"), GRIS_CADRE);
        nom->setEnabled(i == 0);
        grille->addWidget(marque, 1 + i, 0);
        grille->addWidget(nom, 1 + i, 1);
        if (i == 0) {
            m_marque_modele = marque;
            marque->setObjectName(QStringLiteral("marque_modele"));
            marque->setCursor(Qt::PointingHandCursor);
            marque->installEventFilter(this);
        }
    }
    cadre->adjustSize();
    return cadre;
}

QFrame *Gestion::creation_grille()
{
    QFrame *cadre = cadre_creuse(this, QStringLiteral("grille_creneaux"), 3);
    // Watched so that a press received by the frame itself closes any open date entry.
    cadre->installEventFilter(this);
    auto *grille = new QGridLayout(cadre);
    grille->setContentsMargins(12, 10, 12, 12);
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(6);
    // Row 0 holds the header across all three columns; slot N then occupies grid row N.
    grille->addWidget(etiquette(cadre, QStringLiteral("MODÈLE ") + nom_modele_affiche().toUpper(), arial(dim_lettre()),
                                QStringLiteral("blue"), GRIS_CADRE, QStringLiteral("entete_grille")),
                      0, 0, 1, 3, Qt::AlignHCenter);

    const QFont policeCellule = helvetica(dim_lettre());
    // Cleared before rebuilding so that entry N−1 always matches slot N on screen.
    m_lignes.clear();
    for (int N = 1; N <= nb_creneaux(); ++N) {
        Ligne ligne;
        ligne.date = etiquette(cadre, QString(), policeCellule, QStringLiteral("grey25"), GRIS_CADRE,
                               QStringLiteral("date_%1").arg(N));
        ligne.date->setAlignment(Qt::AlignCenter);
        ligne.date->setFixedWidth(largeur_caracteres(policeCellule, 10) + 6);

        ligne.cadre = new QFrame(cadre);
        ligne.cadre->setObjectName(QStringLiteral("cadre_%1").arg(N));
        ligne.cadre->setStyleSheet(QStringLiteral("#cadre_%1 { background-color: %2; border: 4px groove %3; }")
                                       .arg(N)
                                       .arg(hex_x11(GRIS_CADRE), hex_x11(QStringLiteral("grey85"))));
        auto *dans_cadre = new QHBoxLayout(ligne.cadre);
        dans_cadre->setContentsMargins(4, 4, 4, 4);
        const QString texte = QStringLiteral("      Concours %1  ").arg(N);
        ligne.concours = etiquette(ligne.cadre, texte, policeCellule, QStringLiteral("black"), GRIS_CADRE,
                                   QStringLiteral("concours_%1").arg(N));
        ligne.concours->setMinimumWidth(std::max(largeur_caracteres(policeCellule, 13),
                                                 QFontMetrics(policeCellule).horizontalAdvance(texte) + 4));
        dans_cadre->addWidget(ligne.concours);
        // The mark cell lies over the left end of "Concours N".
        ligne.case_a_cocher = etiquette(ligne.concours, QString(), arial(12), QString(), QString(),
                                        QStringLiteral("case_%1").arg(N));
        ligne.case_a_cocher->setStyleSheet(style_case(true));
        ligne.case_a_cocher->setAlignment(Qt::AlignCenter);
        ligne.case_a_cocher->setCursor(Qt::PointingHandCursor);
        const int cote = largeur_caracteres(arial(12), 2) + 8;
        ligne.case_a_cocher->setFixedSize(cote, QFontMetrics(arial(12)).height() + 4);

        grille->addWidget(ligne.date, N, 0);
        grille->addWidget(ligne.cadre, N, 1);
        m_lignes.append(ligne);
        creation_bouton_GO(N, grille, 2);
        for (QWidget *w : {static_cast<QWidget *>(ligne.date), static_cast<QWidget *>(ligne.concours),
                           static_cast<QWidget *>(ligne.case_a_cocher)}) {
            // The 1-based slot number; eventFilter reads it back to find the row, and widgets
            // without it read 0, which means no slot.
            w->setProperty("creneau", N);
            w->installEventFilter(this);
        }
    }
    cadre->adjustSize();
    // Done after adjustSize so label heights are final: each cell sits 2 pixels in and is centred
    // vertically, e.g. a 30-pixel label and a 22-pixel cell give y = 4.
    for (const Ligne &ligne : std::as_const(m_lignes))
        ligne.case_a_cocher->move(2, (ligne.concours->height() - ligne.case_a_cocher->height()) / 2);
    return cadre;
}

// ---- slots ----

void Gestion::recupere_fichier_pickle_date_case_a_cocher()
{
    try {
        m_creneaux.recupere_fichier_pickle_date_case_a_cocher();
    } catch (const CarreauError &e) {
        // The lists on disk are kept as they are: the grid takes no clicks.
        m_grille->setEnabled(false);
        affiche_erreur_ecran(e.message());
    }
    // Every row is painted from m_creneaux whether or not the load succeeded.
    for (int N = 1; N <= m_lignes.size(); ++N)
        affiche_ligne(N);
}

void Gestion::affiche_ligne(int N)
{
    // `N` runs from 1 to the number of rows, and list_valeur_case_a_cocher() must hold at least N
    // entries.
    const Ligne &ligne = m_lignes.at(N - 1);
    ligne.date->setText(m_creneaux.date(N));
    // A dated cell turns red under the pointer: it opens the date entry.
    const bool datee = m_creneaux.est_datee(N);
    ligne.date->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(style_couleurs(QStringLiteral("grey25"), GRIS_CADRE))
                              + (datee ? QStringLiteral("QLabel:hover { color: %1; }").arg(hex_x11(QStringLiteral("red")))
                                       : QString()));
    ligne.date->setCursor(datee ? Qt::PointingHandCursor : Qt::ArrowCursor);
    ligne.case_a_cocher->setText(m_creneaux.list_valeur_case_a_cocher().at(N - 1));
    // The GO button's background is green for an undated slot and grey15 once the slot has a date.
    if (ligne.GO)
        ligne.GO->setStyleSheet(QStringLiteral("QPushButton { %1 border: 1px solid %2; }"
                                               "QPushButton:hover { color: %3; }")
                                    .arg(style_couleurs(QStringLiteral("yellow"),
                                                        datee ? QStringLiteral("grey15") : QStringLiteral("green")),
                                         hex_x11(QStringLiteral("grey50")), hex_x11(QStringLiteral("lightgreen"))));
}

void Gestion::affiche_erreur_ecran(const QString &message) { affiche_erreur(this, message); }

void Gestion::Button_1_case_a_cocher(int N)
{
    // Any deletion dialogue is closed first, so at most one is ever shown.
    ferme_dialogue_suppression();
    try {
        const Creneaux::Clic clic = m_creneaux.clic_case_a_cocher(N);
        // A deletion request opens the confirmation and returns without repainting, since nothing
        // has changed yet; the row is repainted after every other outcome and after an error.
        if (clic == Creneaux::Clic::DemandeSuppression) {
            creation_boite_dialogue_suppression_concours(N);
            return;
        }
        // A cleared mark also closes any open date entry.
        if (clic == Creneaux::Clic::Efface)
            ferme_saisie_date();
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
    affiche_ligne(N);
}

void Gestion::clic_date(int N)
{
    // Only one date entry exists at a time: an earlier one is removed even when this cell turns
    // out to be undated and the method returns.
    ferme_saisie_date();
    if (!m_creneaux.est_datee(N))
        return;
    QLabel *cellule = m_lignes.at(N - 1).date;
    auto *saisie = new QLineEdit(this);
    saisie->setObjectName(QStringLiteral("saisie_date"));
    saisie->setFont(arial(dim_lettre()));
    saisie->setAlignment(Qt::AlignCenter);
    saisie->setStyleSheet(QStringLiteral("QLineEdit { %1 border: 1px solid %2; }")
                              .arg(style_couleurs(QStringLiteral("red"), QStringLiteral("ivory")),
                                   hex_x11(QStringLiteral("grey50"))));
    const int largeur = largeur_caracteres(arial(dim_lettre()), 10) + 8;
    // The entry is centred on the date cell, mapped into window coordinates, ten characters wide
    // plus 8 pixels, and raised above the grid.
    const QPoint centre = cellule->mapTo(this, cellule->rect().center());
    saisie->setGeometry(centre.x() - largeur / 2, centre.y() - saisie->sizeHint().height() / 2, largeur,
                        saisie->sizeHint().height());
    connect(saisie, &QLineEdit::returnPressed, this, &Gestion::saisie_date_Return);
    saisie->show();
    saisie->raise();
    saisie->setFocus();
    m_saisie_date = saisie;
    m_creneau_saisie = N;
}

void Gestion::saisie_date_Return()
{
    if (!m_saisie_date)
        return;
    // The slot is read before ferme_saisie_date resets m_creneau_saisie to 0.
    const int N = m_creneau_saisie;
    try {
        switch (m_creneaux.saisie_date(N, m_saisie_date->text())) {
        case Creneaux::Saisie::Refusee:
            // A refused date empties the entry and keeps it open for another attempt; unchanged,
            // saved or failed entries close it and repaint the row.
            m_saisie_date->clear();
            return;
        case Creneaux::Saisie::Inchangee:
        case Creneaux::Saisie::Enregistree:
            break;
        }
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
    ferme_saisie_date();
    affiche_ligne(N);
}

void Gestion::ferme_saisie_date()
{
    if (m_saisie_date) {
        m_saisie_date->hide();
        // deleteLater rather than delete, because this runs from inside the entry's own
        // returnPressed signal; hiding it first makes it vanish at once.
        m_saisie_date->deleteLater();
    }
    m_saisie_date = nullptr;
    m_creneau_saisie = 0;
}

void Gestion::calcul_et_affiche_txt_rappel_genre_concours(QWidget *widget)
{
    // Runs on pointer entry into any of a row's three cells, and the previous note is removed
    // first.
    eteint_txt_rappel_genre_concours();
    const int N = widget->property("creneau").toInt();
    QString texte;
    try {
        texte = rappel_genre_concours(m_creneaux.path_concours(N));
    } catch (const CarreauError &e) {
        // A read error only reaches the log; an empty text shows no note.
        qWarning("%s", qPrintable(e.message()));
    }
    if (texte.isEmpty())
        return;
    // Screens narrower than 1536 pixels get a smaller 8-point bold font.
    const QFont police = largeur_ecran() < 1536 ? Polices::police(QStringLiteral("Gintronic"), 8, true) : arial(10);
    auto *rappel = etiquette(this, texte, police, QStringLiteral("grey15"), QStringLiteral("grey75"),
                             QStringLiteral("rappel_definition"));
    // The note sits 6 pixels right of the grid's right edge and 6 pixels below the top of the
    // hovered widget.
    place_note(rappel, QPoint(m_grille->geometry().right() + 1 + 6, widget->mapTo(this, QPoint(0, 0)).y() + 6));
    rappel->show();
    m_rappel = rappel;
}

void Gestion::eteint_txt_rappel_genre_concours()
{
    // With no note shown data() is null and delete does nothing; the QPointer becomes null once
    // the label is deleted.
    delete m_rappel.data();
}

// ---- deletion of a competition ----

void Gestion::creation_boite_dialogue_suppression_concours(int num_concours)
{
    // Replaces any dialogue already open, so only one exists at a time.
    ferme_dialogue_suppression();
    QFrame *cadre = cadre_creuse(this, QStringLiteral("dialogue_suppression"), 3);
    auto *grille = new QGridLayout(cadre);
    grille->setContentsMargins(16, 12, 16, 16);
    grille->setVerticalSpacing(12);
    auto *entete = etiquette(cadre, QStringLiteral("ATTENTION LE CONCOURS  n° %1  SERA SUPPRIMÉ").arg(num_concours),
                             helvetica(22), QStringLiteral("grey15"), GRIS_CADRE);
    entete->setAlignment(Qt::AlignCenter);
    entete->setMinimumWidth(largeur_caracteres(helvetica(22), 48));
    grille->addWidget(entete, 0, 0, 1, 3);

    const QString styleBouton = QStringLiteral("QPushButton { %1 border: 1px solid %2; padding: 3px 12px; }"
                                               "QPushButton:hover { %3 }"
                                               "QPushButton:disabled { %4 }")
                                    .arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey25")),
                                         hex_x11(QStringLiteral("grey25")),
                                         style_couleurs(QStringLiteral("blue"), QStringLiteral("grey80")),
                                         style_couleurs(QStringLiteral("grey60"), QStringLiteral("grey40")));
    const auto bouton = [&](const QString &texte, const QString &nom) {
        auto *b = new QPushButton(texte, cadre);
        b->setObjectName(nom);
        b->setFont(arial(14));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(styleBouton);
        return b;
    };
    // Only the "SANS Archivage" OK and Annuler buttons are connected; the archiving row is
    // disabled and greyed.
    grille->addWidget(etiquette(cadre, QStringLiteral("SANS Archivage"), arial(18), QStringLiteral("black"), GRIS_CADRE),
                      1, 0);
    QPushButton *sans = bouton(QStringLiteral("OK"), QStringLiteral("suppression_OK"));
    grille->addWidget(sans, 1, 1, Qt::AlignLeft);
    auto *avec = etiquette(cadre, QStringLiteral("AVEC Archivage"), arial(18), QStringLiteral("grey55"), GRIS_CADRE);
    avec->setEnabled(false);
    grille->addWidget(avec, 2, 0);
    QPushButton *avecOK = bouton(QStringLiteral("OK"), QStringLiteral("suppression_archivage_OK"));
    avecOK->setEnabled(false);
    grille->addWidget(avecOK, 2, 1, Qt::AlignLeft);
    auto *avenir = etiquette(cadre, QStringLiteral(" (A venir)"), arial(14), QStringLiteral("grey55"), GRIS_CADRE);
    avenir->setEnabled(false);
    grille->addWidget(avenir, 2, 2, Qt::AlignLeft);
    grille->setColumnStretch(2, 1);
    QPushButton *annuler = bouton(QStringLiteral("Annuler"), QStringLiteral("suppression_Annuler"));
    grille->addWidget(annuler, 3, 0, 1, 3, Qt::AlignHCenter);

    connect(sans, &QPushButton::clicked, this,
            [this, num_concours] { determine_action_suppression(QStringLiteral("SANS ARCHIVAGE"), num_concours); });
    connect(annuler, &QPushButton::clicked, this,
            [this, num_concours] { determine_action_suppression(QStringLiteral("Annuler"), num_concours); });

    cadre->adjustSize();
    // The dialogue is centred on the screen and raised above the grid.
    cadre->move((largeur_ecran() - cadre->width()) / 2, (hauteur_ecran() - cadre->height()) / 2);
    cadre->show();
    cadre->raise();
    m_dialogue_suppression = cadre;
}

void Gestion::determine_action_suppression(const QString &msg, int N)
{
    ferme_dialogue_suppression();
    // Any text other than "SANS ARCHIVAGE", such as "Annuler", only closes the dialogue.
    if (msg != QStringLiteral("SANS ARCHIVAGE"))
        return;
    try {
        // An injected m_effaceur, when set, is used instead of Effaceur::systeme(); the row is
        // repainted even after an error.
        m_creneaux.supprime_concours(N, m_effaceur ? *m_effaceur : Effaceur::systeme());
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
    affiche_ligne(N);
}

void Gestion::ferme_dialogue_suppression()
{
    if (m_dialogue_suppression) {
        m_dialogue_suppression->hide();
        // deleteLater, because this is called from a click on one of the dialogue's own buttons.
        m_dialogue_suppression->deleteLater();
    }
    m_dialogue_suppression = nullptr;
}

// ---- club identity ----

PanneauIdentiteClub *Gestion::construction_frame_voir_si_mon_club_identifie()
{
    // The panel is centred; its help, error, saved-name and saved-identity signals are wired to
    // this window, so a saved name also redraws the banner.
    auto *panneau = new PanneauIdentiteClub(this, m_nom_logo, dim_lettre(), identite_club::liste_clubs_identite());
    panneau->move((largeur_ecran() - panneau->width()) / 2, (hauteur_ecran() - panneau->height()) / 2);
    connect(panneau, &PanneauIdentiteClub::aide, this, &Gestion::Aide_nom_club);
    connect(panneau, &PanneauIdentiteClub::erreur, this, &Gestion::affiche_erreur_ecran);
    connect(panneau, &PanneauIdentiteClub::nom_enregistre, this, [this](const QString &nom) {
        m_nom_logo = nom;
        affiche_nom_logo();
    });
    connect(panneau, &PanneauIdentiteClub::identite_enregistree, this, &Gestion::met_a_jour_indication_codes);
    return panneau;
}

void Gestion::affiche_identite_club()
{
    fermer_Aides();
    // Any earlier panel is deleted first, so only one is shown; if the recorded numbers cannot be
    // read, the panel still opens, unfilled, and the error is shown.
    delete m_identite.data();
    PanneauIdentiteClub *panneau = construction_frame_voir_si_mon_club_identifie();
    try {
        const auto [comite, club] = identite_club::numeros_enregistres(m_nom_logo);
        panneau->remplit(comite, club);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
    panneau->show();
    panneau->raise();
    panneau->donne_le_focus();
    m_identite = panneau;
}

// ---- help panels, closing ----

void Gestion::Aide_nom_club()
{
    fermer_Aides();
    const QFont police = Polices::police(QStringLiteral("Cambria"), dim_lettre(), true);
    // First and last lines come out red through lignes_aide; the numbers are the leading blanks of
    // each line.
    m_aide = panneau_aide(this, lignes_aide({
                                    {0, QStringLiteral("Aide"), police},
                                    {29, QStringLiteral("Afin de faciliter la mise à jour de votre Banque LOCALE"), police},
                                    {12, QStringLiteral("Il est intéressant de mémoriser le nom du COMITÉ ainsi que le n° du CLUB"), police},
                                    {0, QStringLiteral("Clic pour fermer"), police},
                                }));
}

void Gestion::Aide_globale()
{
    fermer_Aides();
    const QFont gras = Polices::police(QStringLiteral("Cambria"), dim_lettre(), true);
    const QFont grand = Polices::police(QStringLiteral("Cambria"), dim_lettre() + 2, true);
    const QFont italique = Polices::police(QStringLiteral("Cambria"), dim_lettre(), false, true);
    QList<LignePanneau> lignes = lignes_aide({
        {0, QStringLiteral("Aide"), gras},
        {8, QStringLiteral("Votre logiciel permet 3 modèles de concours"), grand},
        {16, QStringLiteral("_ CLASSIQUE  avec 4 concours en temps réel"), gras},
        {16, QStringLiteral("_ TOURNOI avec tournoi comportant x concours  (à venir)"), italique},
        {16, QStringLiteral("_ MITIGÉ avec 4 concours exemple: \"Les 12 heures de pétanque\"  (à venir)"), italique},
        {0, QString(), gras},
        {16, QStringLiteral("La sélection ou la désélection se fait par \"Clic\" gauche de la souris"), gras},
        {0, QString(), gras},
        {16, QStringLiteral("La date du concours est celle de la création du concours"), gras},
        {16, QStringLiteral("_ elle est modifiable ==> \"Clic\" gauche de la souris"), gras},
        {16, QStringLiteral("_ on peut par exemple saisir 02092021 ou 02-09-2021 pour obtenir 02/09/2021"), gras},
        {0, QString(), gras},
        {16, QStringLiteral("La sélection directe du bouton GO valide automatiquement la date du jour"), gras},
        {0, QStringLiteral("Clic pour fermer"), gras},
    });
    // Indices count from the "Aide" line at 0: entries 3 and 4 are the TOURNOI and MITIGÉ items,
    // drawn in a lighter grey than the other lines.
    lignes[3].couleur = lignes[4].couleur = QStringLiteral("grey70");
    m_aide = panneau_aide(this, lignes);
}

void Gestion::fermer_Aides()
{
    // The panel is asked to close itself and the pointer is cleared, so a second call does
    // nothing.
    if (m_aide)
        m_aide->ferme();
    m_aide = nullptr;
}

void Gestion::fermer() { close(); }

void Gestion::quitter()
{
    close();
    // Ends the event loop with status 1 once the window is closed.
    QCoreApplication::exit(1);
}

// ---- pointer on the menu's cells ----

bool Gestion::eventFilter(QObject *objet, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(objet);
    // The slot number comes from the "creneau" property; 0 for the banner, the model mark, the
    // grid frame and any non-widget.
    const int N = widget ? widget->property("creneau").toInt() : 0;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A handled press returns true so it goes no further; a press on a row's "Concours N"
        // label, outside its mark cell, falls through to Ecran.
        if (objet == m_banniere) {
            affiche_identite_club();
            return true;
        }
        if (objet == m_marque_modele) {
            ferme_dialogue_suppression();
            return true;
        }
        if (objet == m_grille) {
            ferme_saisie_date();
            return true;
        }
        if (N > 0 && objet == m_lignes.at(N - 1).case_a_cocher) {
            Button_1_case_a_cocher(N);
            return true;
        }
        if (N > 0 && objet == m_lignes.at(N - 1).date) {
            clic_date(N);
            return true;
        }
        break;
    case QEvent::Enter:
        // Entering or leaving any of a row's three cells shows or removes that slot's definition
        // note.
        if (N > 0)
            calcul_et_affiche_txt_rappel_genre_concours(widget);
        break;
    case QEvent::Leave:
        if (N > 0)
            eteint_txt_rappel_genre_concours();
        break;
    default:
        break;
    }
    return Ecran::eventFilter(objet, event);
}
