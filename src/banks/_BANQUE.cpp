/*
 * Builds and runs the bank window (Tableur): the grid of members with its entry field WN, edit
 * field WModif and scroll bar S, plus the banner, title and legends, and it saves the local bank.
 * The constructor reads the settings. commandement then builds the widgets in a fixed order, each
 * placed under the one before, reads the bank, and shows the errors gathered while opening.
 * derouler_grille_adherents redraws the grid from m_list_inscrits and the scroll bar's position,
 * carrying along what was typed in the entry row. Every save goes through enregistre_bk_locale and
 * sans_erreur, which refuse to write a bank that could not be read at opening.
 */
#include "banks/_BANQUE.h"

#include "banks/caracteres_banque.h"
#include "banks/extract_minute.h"
#include "banks/fichiers_banque.h"
#include "banks/grille_adherents.h"
#include "banks/grille_banque.h"
#include "banks/mise_en_ordre.h"
#include "banks/suppression_banque.h"
#include "banks/photos_identite.h"
#include "banks/recup_donnees_GC.h"
#include "banks/tableau_recup_donnees.h"
#include "banks/reglages_banque.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "shell/identite_club.h"
#include "shell/panneau_identite_club.h"

#include <QCoreApplication>
#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace grille_adherents;

namespace {

// Width of the scroll bar S; creation_grille subtracts it, so the grid and its bar are centred
// together.
constexpr int LARGEUR_SCROLLBAR = 17;

// The letter size at opening: the bank's setting, 10 on a narrow screen. A
// settings file that cannot be read or written is reported by the
// constructor, which reads the settings again.
int dim_lettre_ouverture()
{
    // The primary screen's width picks the letter size. It is computed before Ecran is built,
    // because the base constructor takes it.
    try {
        return ReglagesBanque().dim_lettre_a_l_ouverture(QGuiApplication::primaryScreen()->geometry().width());
    } catch (const CarreauError &) {
        // The error's message is dropped here; the constructor reads the settings again and
        // records it.
        return 10;
    }
}

using Polices::arial;

// The path is built from the program's folder. A missing image gives a null pixmap, and
// creation_legendes then shows no image.
QPixmap figurine_imprimante()
{
    return QPixmap(cheminJoint(Paths::current().programme(), QStringLiteral("PHOTOS_CR/foto_imprimante.png")));
}

} // namespace

// The dim_lettre argument is not used; the size comes from dim_lettre_ouverture. m_dtDatetime
// holds the current year as text and is passed to nettoyage_banque.
Tableur::Tableur(const QString &nom_logo, int /*dim_lettre*/, QWidget *parent)
    : Ecran(QStringLiteral("grey75"), dim_lettre_ouverture(), true, parent)
    , m_nom_logo(nom_logo)
    , m_dtDatetime(QString::number(QDate::currentDate().year()))
{
    setObjectName(QStringLiteral("tableur"));
    m_options.nom_logo = nom_logo;
    try {
        const ReglagesBanque reglages;
        // The result is dropped; a failing settings file throws here, and its message is kept for
        // commandement to show.
        reglages.dim_lettre_a_l_ouverture(largeur_ecran());
        m_banque_active = reglages.lecture_nom_banque_active();
        m_licence_active = reglages.lecture_licence_active();
        m_annee_prise_licence = reglages.lecture_annee_licence_courante();
        m_modele_feuille_licence = reglages.lecture_modele_feuille_licence_imprimeA4_1_A4_2_A5_1_A5_2();
    } catch (const CarreauError &e) {
        m_erreurs_ouverture.append(e.message());
    }
    // Each start of the timer runs etape_clignotement once.
    m_clignotement.setSingleShot(true);
    connect(&m_clignotement, &QTimer::timeout, this, &Tableur::etape_clignotement);
}

namespace {

// Sees every wheel notch of the application before its widget does: a notch
// anywhere in the bank window (the menu bar, the banner, the search list),
// whichever widget takes it, first closes the edit field; only the grid moves
// its view. Owned by the window, so it stops with it.
class FiltreMolette : public QObject
{
public:
    explicit FiltreMolette(Tableur *fenetre) : QObject(fenetre), m_fenetre(fenetre)
    {
        // Installed on the application, so it sees wheel events of every widget; eventFilter keeps
        // only those of this window.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        // The event always goes on to its widget, because false is returned; the filter only
        // closes the edit field.
        if (event->type() == QEvent::Wheel && objet->isWidgetType()
            && static_cast<QWidget *>(objet)->window() == m_fenetre)
            m_fenetre->vide_WModif();
        return false;
    }

private:
    Tableur *m_fenetre;
};

} // namespace

void Tableur::commandement()
{
    // Parented to the window, so it is deleted with it; no pointer to it is kept.
    new FiltreMolette(this);
    try {
        // A non-empty warning is shown later together with the other opening errors.
        const QString avertissement = photos_identite::prepare_dossiers_photos(false);
        if (!avertissement.isEmpty())
            m_erreurs_ouverture.append(avertissement);
    } catch (const CarreauError &e) {
        m_erreurs_ouverture.append(e.message());
    }
    // Order matters: the banner goes under m_menus2, the title under the banner, the grid under
    // the title, and the scroll bar beside the grid.
    creation_menus();
    creation_logo();
    creation_titre();
    creation_grille();
    creation_legendes();
    construit_frame_recherche_nom();

    try {
        m_list_inscrits = lecture_bk_locale();
    } catch (const CarreauError &e) {
        // Shown empty, and never written over: the file is left for repair.
        m_banque_illisible = true;
        m_erreurs_ouverture.append(e.message());
    }
    ::init_critere_ordination(m_list_inscrits, m_critere_ordination);
    // Needs the grid, because the bar's geometry comes from rect_cellule.
    reinit_scrollbar_S();
    if (m_list_inscrits.isEmpty())
        m_grille->met_cellule(0, 0, {QStringLiteral("1"), FOND_ENTREE, ENCRE_CASE});
    montre_plein_ecran();
    // Opens on the last page, so the entry row below the last line is in view.
    derouler_grille_adherents(derniere_page(int(m_list_inscrits.size())));
    creation_indicateur_raccourci();
    m_WN->setFocus();
    // Errors appear once the window is on screen, in the order gathered; the list is cleared so
    // each shows only once.
    for (const QString &erreur : std::as_const(m_erreurs_ouverture))
        montre_erreur(erreur);
    m_erreurs_ouverture.clear();
}

// ---- banner, title, grid, legends ----

void Tableur::creation_logo()
{
    // The banner shows the installation's club name, whatever the opener gave.
    m_nom_logo = identite_club::lecture_nom_logo();
    m_options.nom_logo = m_nom_logo;
    // A leading space pads the banner text. The font size is 2 × dim_lettre + 6, so 26 at letter
    // size 10.
    m_banniere = etiquette(this, QLatin1Char(' ') + m_nom_logo, arial(2 * dim_lettre() + 6), QStringLiteral("grey25"),
                           QStringLiteral("grey75"), QStringLiteral("banniere"));
    m_banniere->adjustSize();
    m_banniere->move(0, m_menus2->geometry().bottom() + 1);
    m_banniere->setCursor(Qt::PointingHandCursor);
    // The filter turns a press on the banner into the club identity panel.
    m_banniere->installEventFilter(this);
}

void Tableur::affiche_identite_club()
{
    // A panel opened earlier is deleted before a new one is built; deleting a null pointer does
    // nothing.
    delete m_identite.data();
    auto *panneau = new PanneauIdentiteClub(this, m_nom_logo, dim_lettre(), identite_club::liste_clubs_identite());
    // The menu's grey surround would hide a block of the grid.
    panneau->sans_zone_exterieure();
    panneau->move((largeur_ecran() - panneau->width()) / 2, (hauteur_ecran() - panneau->height()) / 2);
    connect(panneau, &PanneauIdentiteClub::erreur, this, &Tableur::montre_erreur);
    connect(panneau, &PanneauIdentiteClub::identite_enregistree, this, &Tableur::met_a_jour_entree_recup_donnees);
    connect(panneau, &PanneauIdentiteClub::nom_enregistre, this, [this](const QString &nom) {
        // The banner and the options both take the saved name.
        m_nom_logo = m_options.nom_logo = nom;
        m_banniere->setText(QLatin1Char(' ') + nom);
        m_banniere->adjustSize();
    });
    connect(panneau, &PanneauIdentiteClub::aide, this, [this] {
        page_aide(QStringLiteral("Aide"),
                  {QStringLiteral("Afin de faciliter la mise à jour de votre Banque LOCALE"),
                   QStringLiteral("Il est intéressant de mémoriser le nom du COMITÉ ainsi que le n° du CLUB")},
                  10);
    });
    panneau->remplit_identite_enregistree();
    panneau->show();
    panneau->raise();
    panneau->donne_le_focus();
    m_identite = panneau;
}

void Tableur::creation_titre()
{
    const QString titre = QStringLiteral("Adhérents du club et visiteurs (BANQUE %1)").arg(m_banque_active).toUpper();
    m_titre = etiquette(this, titre, arial(dim_lettre() + 8), QStringLiteral("grey20"), QStringLiteral("grey75"),
                        QStringLiteral("titre"));
    m_titre->adjustSize();
    // The banner is followed by an empty band two lines high.
    const int marge = 2 * QFontMetrics(arial(dim_lettre())).height();
    // Centred horizontally, a band of two text lines below the banner: with a font height of 16,
    // 32 px.
    m_titre->move((largeur_ecran() - m_titre->width()) / 2, m_banniere->geometry().bottom() + 1 + marge);
}

void Tableur::creation_grille()
{
    m_grille = new GrilleBanque(this, dim_lettre(), figurine_imprimante());
    // Centres the grid and its scroll bar together; std::max pins them to the left edge when the
    // screen is narrower.
    const int x = std::max(0, (largeur_ecran() - m_grille->width() - LARGEUR_SCROLLBAR) / 2);
    m_grille->move(x, m_titre->geometry().bottom() + 1);
    connect(m_grille, &GrilleBanque::entree_cellule, this, &Tableur::entree_cellule);
    connect(m_grille, &GrilleBanque::sortie_cellule, this, &Tableur::sortie_cellule);
    connect(m_grille, &GrilleBanque::molette, this, &Tableur::molette);
    connect(m_grille, &GrilleBanque::clic_cellule, this,
            [this](int rangee, int colonne, Qt::MouseButton bouton, Qt::KeyboardModifiers modificateurs) {
                if (bouton == Qt::LeftButton)
                    Button_1_case_adherent(rangee, colonne,
                                           modificateurs.testFlag(Qt::ShiftModifier) || m_touche_Majuscule_enfoncee);
                else if (bouton == Qt::RightButton)
                    Button_3_case_adherent(rangee, colonne);
            });
    connect(m_grille, &GrilleBanque::clic_titre, this, &Tableur::Button_1_titre);
    // The grid's key events are swallowed by eventFilter.
    m_grille->installEventFilter(this);

    // As a child of the grid, WN takes a cell's rectangle in grid coordinates directly; see
    // place_WN.
    m_WN = new QLineEdit(m_grille);
    m_WN->setObjectName(QStringLiteral("WN"));
    m_WN->setFont(m_grille->police());
    m_WN->setFrame(false);
    m_WN->setStyleSheet(QStringLiteral("QLineEdit { %1 border: none; padding: 0px; }")
                            .arg(style_couleurs(QStringLiteral("red"), QStringLiteral("lightblue"))));
    m_WN->hide();
    m_WN->installEventFilter(this);
    connect(m_WN, &QLineEdit::returnPressed, this, &Tableur::Return_WN);
    // Every text typed in the bank window is in capitals.
    connect(m_WN, &QLineEdit::textEdited, this, [this](const QString &texte) {
        // setText does not emit textEdited, so the forced capitals do not loop; setText runs only
        // when the text changed.
        if (const QString haut = capitales(texte); haut != texte)
            m_WN->setText(haut);
    });

    m_WModif = new QLineEdit(m_grille);
    m_WModif->setObjectName(QStringLiteral("WModif_banque"));
    m_WModif->setFont(m_grille->police());
    m_WModif->setStyleSheet(QStringLiteral("QLineEdit { %1 border: 1px solid black; padding: 0px; }")
                                .arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("orange"))));
    m_WModif->hide();
    m_WModif->installEventFilter(this);
    connect(m_WModif, &QLineEdit::returnPressed, this, &Tableur::Return_WModif);
    connect(m_WModif, &QLineEdit::textEdited, this, [this](const QString &texte) {
        if (const QString haut = capitales(texte); haut != texte)
            m_WModif->setText(haut);
    });

    m_S = new QScrollBar(Qt::Vertical, this);
    m_S->setObjectName(QStringLiteral("scrollbar_S"));
    m_S->setSingleStep(1);
    // A page step moves by the grid's player rows, a single step by one line.
    m_S->setPageStep(NB_JOUEURS);
    // Every change of value redraws the grid from that line.
    connect(m_S, &QScrollBar::valueChanged, this, &Tableur::derouler_grille_adherents);

    m_indication_impression = etiquette(this,
                                        QStringLiteral(" Impression directe du carton licence \n"
                                                       " l'imprimante doit être connectée "),
                                        arial(10, false), QStringLiteral("black"), QString(),
                                        QStringLiteral("indication_impression"));
    m_indication_impression->setStyleSheet(QStringLiteral("QLabel { %1 border: 1px solid black; }")
                                               .arg(style_couleurs(QStringLiteral("black"), QStringLiteral("yellow"))));
    m_indication_impression->adjustSize();
    m_indication_impression->hide();
}

void Tableur::creation_legendes()
{
    m_legendes = new QFrame(this);
    m_legendes->setObjectName(QStringLiteral("legendes"));
    auto *lignes = new QVBoxLayout(m_legendes);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(0);
    const QFont police = arial(dim_lettre());
    auto *premiere = new QHBoxLayout;
    premiere->setSpacing(0);
    const QPixmap figurine = figurine_imprimante();
    if (!figurine.isNull()) {
        auto *image = new QLabel(m_legendes);
        // The image is shown at a sixth of its size.
        image->setPixmap(figurine.scaled(figurine.size() / 6, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        premiere->addWidget(image);
    }
    premiere->addWidget(etiquette(m_legendes,
                                  QStringLiteral("   Un clic sur une case de la colonne correspondande affiche ou "
                                                 "efface un %1 il imprime les cartes LICENCES des cases vides")
                                      .arg(QStringLiteral("✓")),
                                  police, QStringLiteral("grey20"), QStringLiteral("grey75"), QStringLiteral("legende_cartes")));
    premiere->addStretch(1);
    lignes->addLayout(premiere);
    lignes->addWidget(etiquette(m_legendes, QStringLiteral("Sx = Sexe"), police, QStringLiteral("grey20"),
                                QStringLiteral("grey75"), QStringLiteral("legende_sexe")));
    lignes->addWidget(etiquette(m_legendes, QStringLiteral("T/P = Tireur ou Pointeur"), police, QStringLiteral("grey20"),
                                QStringLiteral("grey75"), QStringLiteral("legende_role")));
    m_legendes->adjustSize();
    // Placed 130 px above the bottom of the screen.
    m_legendes->move(10, hauteur_ecran() - 130);
}

// ---- redraw and scrolling ----

int Tableur::rangee_entree() const { return grille_adherents::rangee_entree(int(m_list_inscrits.size())); }

// The scroll bar's value is the first bank line shown.
int Tableur::calcul_nrst0() const { return m_S->value(); }

void Tableur::reinit_scrollbar_S()
{
    const QRect haut = m_grille->rect_cellule(0, 0);
    const QRect bas = m_grille->rect_cellule(NB_JOUEURS - 1, 0);
    // The bar spans from the top of row 0 to the bottom of the last player row: a top of 20 and a
    // bottom of 419 give a height of 400.
    m_S->setGeometry(m_grille->geometry().right() + 1, m_grille->y() + haut.top(), LARGEUR_SCROLLBAR,
                     bas.bottom() - haut.top() + 1);
    {
        // A new maximum can clamp the value and emit valueChanged, which would redraw; the blocker
        // prevents that.
        const QSignalBlocker bloque(m_S);
        m_S->setMaximum(derniere_page(int(m_list_inscrits.size())));
    }
    gestion_state_des_menus();
}

void Tableur::gestion_state_des_menus()
{
    // Only the local bank is shown: every menu is offered.
    for (QToolButton *bouton : std::as_const(m_boutons))
        bouton->setEnabled(true);
}

void Tableur::derouler_grille_adherents(int i)
{
    // An open edit field is dropped without saving, and its text is lost.
    if (m_WModif && m_WModif->isVisible()) {
        m_WModif->clear();
        m_WModif->hide();
        m_rangee_modif = -1;
        m_colonne_modif = -1;
    }
    // What the organizer typed in the entry row goes with it to its new
    // place; the entry field goes back to the name, showing the name typed.
    const RangeeGrille saisie = rangee_saisie();
    // While WN sits in the name column its live text is kept; otherwise the name comes from the
    // grid's cell.
    const QString texte_WN = m_colonne_WN == champ_adherent::nom ? m_WN->text() : saisie.at(champ_adherent::nom).texte;
    const Deroulement d = grille_adherents::derouler_grille_adherents(m_list_inscrits, i, m_annee_prise_licence);
    const int n = int(m_list_inscrits.size());
    {
        // Blocked so that setValue does not call this method again through valueChanged.
        const QSignalBlocker bloque(m_S);
        m_S->setMaximum(derniere_page(n));
        m_S->setValue(d.premiere);
    }
    // Every row shows a line of the bank, the entry row or nothing: a row
    // that no line fills any more (the bank got shorter) is emptied, so that
    // no departed player stays on the screen nor reaches a new one.
    for (int r = 0; r < NB_RANGEES; ++r)
        m_grille->met_rangee(r, r < d.rangees.size() ? d.rangees.at(r)
                                : r == d.rangee_entree ? saisie
                                                       : rangee_vide());
    // WN goes back to the name column of the entry row.
    place_WN(d.rangee_entree, champ_adherent::nom, texte_WN);
    // The import dialog lies over the grid: a redraw closes it.
    if (m_tableau_recup)
        fermer_recup_donnees();
    // The entry row's number is the bank's size plus one: 12 lines give 13.
    m_grille->met_cellule(m_rangee_WN, 0, {QString::number(n + 1), FOND_ENTREE, ENCRE_CASE});
    m_WN->setFocus();

    // The clean-up of roles and empty card years, saved when it changed a line.
    // Roles may have been emptied: the card-mark memory follows.
    const bool nettoyee = d.nettoyage && nettoyage_banque(m_list_inscrits, m_dtDatetime);
    if (nettoyee || d.zeros_effaces)
        enregistre_bk_locale(nettoyee);
}

RangeeGrille Tableur::rangee_saisie() const
{
    RangeeGrille saisie = rangee_vide();
    // With no entry row, the entry row's content is a blank row.
    if (m_rangee_WN < 0)
        return saisie;
    // Columns from nom onward are copied; the earlier ones keep rangee_vide's content.
    for (int c = champ_adherent::nom; c < NB_COLONNES; ++c)
        saisie[c].texte = m_grille->cellule(m_rangee_WN, c).texte;
    return saisie;
}

void Tableur::abandonne_saisie()
{
    fermer_toutes_frames_modif();
    // m_rangee_WN set to -1 makes rangee_saisie return an empty row, so the redraw carries nothing
    // typed.
    if (m_rangee_WN >= 0)
        m_grille->met_rangee(m_rangee_WN, rangee_vide());
    m_WN->clear();
    m_rangee_WN = -1;
    derouler_grille_adherents(calcul_nrst0());
}

void Tableur::positionne_WN()
{
    // Does nothing while WN is already placed.
    if (m_rangee_WN >= 0)
        return;
    place_WN(rangee_entree(), champ_adherent::nom, QString());
}

void Tableur::place_WN(int rangee, int colonne, const QString &texte)
{
    const QRect cellule = m_grille->rect_cellule(rangee, colonne);
    m_rangee_WN = rangee;
    m_colonne_WN = colonne;
    m_WN->setGeometry(cellule);
    m_WN->setAlignment((colonnes().at(colonne).centree ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    m_WN->setText(texte);
    m_WN->show();
    m_WN->raise();
}

void Tableur::vide_WModif()
{
    if (m_WModif && m_WModif->isVisible()) {
        m_WModif->clear();
        m_WModif->hide();
    }
}

void Tableur::molette(int crans)
{
    vide_WModif();
    // The edit field closes even while another window covers the grid, but the view does not move.
    if (m_fenetre_tierce_affichee)
        return;
    // premiere_ligne_bornee bounds the line, and the grid redraws only when the line changes; at
    // the top, a notch upward changes nothing.
    const int premiere = premiere_ligne_bornee(calcul_nrst0() + crans, int(m_list_inscrits.size()));
    if (premiere != calcul_nrst0())
        derouler_grille_adherents(premiere);
}

void Tableur::Raz_cases_seulement_tableau_inscriptions()
{
    // Empties the cells only; the bank itself is untouched.
    m_grille->vide_cellules();
    m_WN->hide();
    m_rangee_WN = -1;
}

void Tableur::Raz_tableau_inscriptions()
{
    Raz_cases_seulement_tableau_inscriptions();
    // The bank is emptied and saved; enregistre_bk_locale still refuses the write when the bank
    // was unreadable at opening.
    m_list_inscrits.clear();
    m_selection.vide();
    reinit_scrollbar_S();
    m_grille->met_cellule(0, 0, {QStringLiteral("1"), FOND_ENTREE, ENCRE_CASE});
    place_WN(0, champ_adherent::nom, QString());
    m_WN->setFocus();
    enregistre_bk_locale();
}

// ---- pointer over the grid ----

void Tableur::entree_cellule(int rangee, int colonne)
{
    // A negative row is the column header; the mark column's header gets a pointing hand.
    if (rangee < 0) {
        m_grille->setCursor(colonne == COLONNE_MARQUE ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    if (m_list_inscrits.isEmpty())
        return;
    // Only rows that hold bank lines are highlighted; the entry row and the rows below it are not.
    if (rangee < rangee_entree()) {
        m_grille->met_rangee_balayee(rangee);
        affiche_indication_impression(rangee, colonne);
    }
}

void Tableur::affiche_indication_impression(int rangee, int colonne)
{
    // The note shows only with the A5_2 sheet model and over the mark column.
    if (m_modele_feuille_licence != QLatin1String("A5_2") || colonne != COLONNE_MARQUE)
        return;
    // A mark cell that is filled gets no note.
    if (!m_grille->cellule(rangee, colonne).texte.isEmpty()) {
        m_indication_impression->hide();
        m_grille->setCursor(Qt::ArrowCursor);
        return;
    }
    const QPoint coin = m_grille->mapTo(this, m_grille->rect_cellule(rangee, colonne).topLeft());
    // The note sits 222 px left of the cell's corner and 5 px below it.
    m_indication_impression->move(coin + QPoint(-222, 5));
    m_indication_impression->show();
    m_indication_impression->raise();
    m_grille->setCursor(Qt::PointingHandCursor);
}

void Tableur::sortie_cellule(int /*rangee*/, int /*colonne*/)
{
    m_indication_impression->hide();
    m_grille->met_rangee_balayee(-1);
    m_grille->setCursor(Qt::ArrowCursor);
}

// ---- saves and closing ----

PanneauClic *Tableur::montre_erreur(const QString &message) { return affiche_erreur(this, message); }

// Returns whether the change stands; false means it was not saved.
bool Tableur::sans_erreur(const std::function<void()> &ecriture)
{
    try {
        ecriture();
        return true;
    } catch (const EcrituresInachevees &e) {
        // The change is made and will be whole at the next start: the window
        // keeps it.
        montre_erreur(e.message());
        return true;
    } catch (const CarreauError &e) {
        montre_erreur(e.message());
        return false;
    } catch (const std::bad_alloc &) {
        // Every file is written beside the old one: the old one stays.
        montre_erreur(QStringLiteral("La mémoire de l'ordinateur ne suffit pas : les changements ne sont pas enregistrés."));
        return false;
    }
}

bool Tableur::enregistre_bk_locale(bool avec_coches)
{
    // Refuses every write, even an emptying, once the bank could not be read at opening.
    if (m_banque_illisible) {
        montre_erreur(QStringLiteral("La banque locale n'a pu être lue à l'ouverture :\n"
                                     "elle n'est pas réécrite (les changements ne sont pas enregistrés)."));
        return false;
    }
    return sans_erreur([this, avec_coches] {
        // With avec_coches, the card-mark memory is written along with the bank.
        if (avec_coches)
            enregistre_bk_locale_et_coches(m_list_inscrits);
        else
            ::enregistre_bk_locale(m_list_inscrits);
    });
}

void Tableur::fermer()
{
    // Every save of the bank wrote its name lookup with it, made from the bank
    // as saved: closing writes nothing.
    m_clignotement.stop();
    Ecran *suivant = nullptr;
    try {
        // m_retour builds the next screen, and building it may throw; without m_retour, null is
        // handed on.
        suivant = m_retour ? m_retour() : nullptr;
        Ecran::passe_la_main(this, suivant);
    } catch (const CarreauError &e) {
        // The next screen could not be built: it shows why.
        if (suivant) {
            suivant->show();
            affiche_erreur(suivant, e.message());
        } else {
            montre_erreur(e.message());
        }
    }
}

// ---- events ----

bool Tableur::eventFilter(QObject *objet, QEvent *event)
{
    // A press on the banner opens the identity panel and is consumed.
    if (objet == m_banniere && event->type() == QEvent::MouseButtonPress) {
        affiche_identite_club();
        return true;
    }
    if (objet == m_WN) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int touche = static_cast<QKeyEvent *>(event)->key();
            // The Shift state is followed from WN's key events and used for Shift-clicks on the
            // grid.
            if (touche == Qt::Key_Shift)
                m_touche_Majuscule_enfoncee = event->type() == QEvent::KeyPress;
            if (touche == Qt::Key_Escape && event->type() == QEvent::KeyPress) {
                abandonne_saisie();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            // Calls Button_1_WN, then lets the press continue to its widget.
            Button_1_WN();
            break;
        default:
            break;
        }
    }
    // Escape in the edit field abandons the change and is consumed.
    if (objet == m_WModif && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        abandonne_modif();
        return true;
    }
    // A refusal stands under its cell until the next key typed there.
    if ((objet == m_WN || objet == m_WModif) && event->type() == QEvent::KeyPress
        && touche_efface_refus(static_cast<QKeyEvent *>(event)))
        efface_refus_cellule();
    // The grid holds the focus after a click that opened nothing: its keys go
    // nowhere, and the note under the cell goes once typing starts.
    if (objet == m_grille && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        // (A key the entry fields leave, as Return, comes up to the grid too.)
        if (event->type() == QEvent::KeyPress && m_grille->hasFocus()
            && !static_cast<QKeyEvent *>(event)->text().isEmpty())
            efface_refus_cellule();
        // Every key event of the grid is consumed.
        return true;
    }
    // Every other event goes on to Ecran's filter.
    return Ecran::eventFilter(objet, event);
}
