// The QR code reader of the registration window: a keyboard-wedge reader
// types a code and Return into a hidden buffer; the player found is shown in
// a control table over the grid and registered through the entry box.
#include "registrations/_INSCRIPTIONS.h"

#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"
#include "registrations/fichiers_inscriptions.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace style_inscriptions;
namespace lq = lecteur_qr;

namespace {

using Polices::arial;

// The button's text doubles as the reader's state: cmd_Button_active_desactive_Lecteur compares it
// with LECTEUR_INACTIF to choose between activating and deactivating, so both labels must stay
// distinct.
const QString LECTEUR_ACTIF = QStringLiteral("LECTEUR ACTIF");
const QString LECTEUR_INACTIF = QStringLiteral("LECTEUR INACTIF");

// One column of the control table: its heading, its width counted in characters, and the
// horizontal alignment of its cell.
struct CaseLecteur
{
    const char *titre;
    int largeur;
    Qt::Alignment alignement;
};
// Seven columns, in the order remplit_case_tableau_controle_Lecteur fills them: name, birth date,
// sex, TP (left blank), licence, club, year. Left alignment marks the columns that hold names and
// are measured in capitals.
const CaseLecteur CASES_LECTEUR[7] = {
    {"Nom Prénom", 25, Qt::AlignLeft}, {"Naissance", 9, Qt::AlignHCenter}, {"Sx", 2, Qt::AlignHCenter},
    {"TP", 2, Qt::AlignHCenter},       {"Licence", 8, Qt::AlignHCenter},   {"Club", 30, Qt::AlignLeft},
    {"Année", 4, Qt::AlignHCenter},
};
// Indexes into both CASES_LECTEUR and m_cases_lecteur; they must follow any reordering of the
// table.
constexpr int CASE_NOM = 0;
constexpr int CASE_CLUB = 5;
constexpr int CASE_ANNEE = 6;

// The width of `n` characters of a cell that shows names: names are in
// capitals, wider than the "0" the other cells are measured with, so a club
// name of `n` letters stands whole in it.
int largeur_capitales(const QFont &police, int n)
{
    static const QString capitales = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The average capital width, rounded up: if the 26 capitals measure 260 px, (260 + 25) / 26
    // gives 10; at 261 px, 286 / 26 gives 11, so the rounding never makes a cell narrower than its
    // letters.
    const int moyenne = (QFontMetrics(police).horizontalAdvance(capitales) + int(capitales.size()) - 1)
                        / int(capitales.size());
    // The wider of the two measures wins, so the cell fits both capitals and digits.
    return std::max(largeur_caracteres(police, n), moyenne * n);
}

// The whole style sheet of the label is replaced, so any colours set on it before are dropped.
void style_case(QLabel *l, const QString &fg, const QString &bg)
{
    l->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(style_couleurs(fg, bg)));
}

} // namespace

// The reader is built only when the licence base is available; otherwise a three-line message is
// shown through a blocking pause, deleted, and nothing of the reader is built.
void Inscriptions::construction_tableau_controle_Lecteur()
{
    if (!m_recherche.licences_disponibles()) {
        auto *message = new QWidget(this);
        message->setObjectName(QStringLiteral("msg_lecteur_sans_licences"));
        auto *pile = new QVBoxLayout(message);
        for (const QString &ligne : {QStringLiteral("Il convient de faire une mise à jour"),
                                     QStringLiteral(" de la base licenciés de la FFPJP"), QStringLiteral("(Depuis la Banque)")})
            pile->addWidget(etiquette(message, ligne, arial(14), QStringLiteral("blue"), COUL_FOND_ECRAN));
        message->adjustSize();
        message->move(10, 50);
        message->show();
        message->raise();
        // The message is painted at once so that it is on screen during the pause that follows.
        repaint();
        Pause::bloque(3000);
        delete message;
        return;
    }
    suite_construction_tableau_controle_Lecteur();
    // The licence lookup is made ready now, so that the first scan answers at once.
    try {
        m_recherche.par_licence(QStringLiteral("0"));
    } catch (const std::exception &e) {
        qWarning("Lecteur : %s", e.what());
    }
}

// Reader mode replaces click entry: the click table closes, the entry and modification boxes are
// emptied, the federal bank is announced, and any earlier panel is deleted before a new one is
// made.
void Inscriptions::suite_construction_tableau_controle_Lecteur()
{
    fermer_tableau_saisie_des_inscriptions_par_clic();
    m_mode_inscription_avec_lecteur = true;
    m_WN->clear();
    ferme_WModif();
    affiche_message_banque_selectionnee_pour_inscriptions(fichiers_inscriptions::FEDERALE);
    // Deleting the panel deletes its children too, which include the buffer, cells and buttons
    // whose pointers are reassigned below.
    delete m_tableau_lecteur.data();

    const int D = m_c.config.DIM_LETTRE;
    m_tableau_lecteur = new QFrame(this);
    m_tableau_lecteur->setObjectName(QStringLiteral("tableau_controle_Lecteur"));
    auto *g = new QGridLayout(m_tableau_lecteur);
    g->setContentsMargins(8, 4, 8, 4);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(2);
    auto *titre = etiquette(m_tableau_lecteur, QStringLiteral("Lecteur (QR CODE)"), arial(D + 2), QStringLiteral("grey25"),
                            QString(), QStringLiteral("titre_lecteur"));
    titre->setAlignment(Qt::AlignCenter);
    g->addWidget(titre, 0, 0, 1, 7);
    // The hidden buffer: a 4 by 4 pixel box with a one-point font that the reader types into while
    // it has the focus; Return in it starts the decoding.
    m_Text_buffer_lecteur = new QLineEdit(m_tableau_lecteur);
    m_Text_buffer_lecteur->setObjectName(QStringLiteral("Text_buffer_lecteur"));
    m_Text_buffer_lecteur->setFont(Polices::police(QStringLiteral("arial"), 1));
    m_Text_buffer_lecteur->setFixedSize(4, 4);
    m_Text_buffer_lecteur->setFrame(false);
    m_Text_buffer_lecteur->setMaxLength(4 * lq::LONGUEUR_MAX); // a longer code is refused, never kept whole
    connect(m_Text_buffer_lecteur, &QLineEdit::returnPressed, this, &Inscriptions::return_Text_buffer_lecteur);
    // Placed in the title row's last column, aligned right, so it takes almost no room.
    g->addWidget(m_Text_buffer_lecteur, 0, 6, Qt::AlignRight);

    // Each column gets a heading in row 1 and a cell in row 2; plain text keeps a scanned code
    // from being read as rich text.
    for (int c = 0; c < 7; ++c) {
        const CaseLecteur &k = CASES_LECTEUR[c];
        auto *t = etiquette(m_tableau_lecteur, QString::fromUtf8(k.titre), arial(D - 2), QStringLiteral("grey25"),
                            QString(), QStringLiteral("titre_case_lecteur"));
        t->setAlignment(Qt::AlignCenter);
        g->addWidget(t, 1, c);
        auto *cellule = new QLabel(m_tableau_lecteur);
        cellule->setObjectName(QStringLiteral("case_lecteur_%1").arg(c));
        cellule->setFont(arial(D));
        cellule->setTextFormat(Qt::PlainText);
        cellule->setAlignment(k.alignement | Qt::AlignVCenter);
        const bool noms = k.alignement == Qt::AlignLeft;
        // Name columns are sized by capitals, the others by digits, plus 6 px of room; the club
        // column, for example, holds 30 capitals.
        cellule->setFixedWidth((noms ? largeur_capitales(cellule->font(), k.largeur)
                                     : largeur_caracteres(cellule->font(), k.largeur))
                               + 6);
        style_case(cellule, QStringLiteral("blue"), QStringLiteral("ivory"));
        g->addWidget(cellule, 2, c);
        m_cases_lecteur[c] = cellule;
    }

    auto *boutons = new QWidget(m_tableau_lecteur);
    auto *rangee = new QHBoxLayout(boutons);
    rangee->setContentsMargins(0, 0, 0, 0);
    // The button starts inactive; RAZ_Lecteur at the end of construction activates the reader.
    m_Button_active_desactive_Lecteur = new QPushButton(LECTEUR_INACTIF, boutons);
    m_Button_active_desactive_Lecteur->setObjectName(QStringLiteral("Button_active_desactive_Lecteur"));
    m_Button_active_desactive_Lecteur->setFont(arial(D - 2));
    // Wide enough for either state's text, whatever the letters' widths.
    const QFontMetrics fm_lecteur(arial(D - 2));
    // The widest of 15 characters and of each state's text, plus 16 px, so switching states never
    // resizes the button or shifts the row.
    m_Button_active_desactive_Lecteur->setFixedWidth(
        std::max({largeur_caracteres(arial(D - 2), 15), fm_lecteur.horizontalAdvance(LECTEUR_INACTIF),
                  fm_lecteur.horizontalAdvance(LECTEUR_ACTIF)})
        + 16);
    m_Button_active_desactive_Lecteur->setCursor(Qt::PointingHandCursor);
    m_Button_active_desactive_Lecteur->setFocusPolicy(Qt::NoFocus);
    connect(m_Button_active_desactive_Lecteur, &QPushButton::clicked, this, &Inscriptions::cmd_Button_active_desactive_Lecteur);
    auto *raz = new QPushButton(QStringLiteral("RAZ"), boutons);
    raz->setObjectName(QStringLiteral("RAZ_Lecteur"));
    raz->setFont(arial(D - 2));
    // Four characters for "RAZ" plus 8 px of padding.
    raz->setFixedWidth(largeur_caracteres(arial(D - 2), 4) + 8);
    raz->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(style_couleurs("ivory", "grey35")));
    raz->setCursor(Qt::PointingHandCursor);
    raz->setFocusPolicy(Qt::NoFocus);
    connect(raz, &QPushButton::clicked, this, &Inscriptions::RAZ_Lecteur);
    rangee->addWidget(m_Button_active_desactive_Lecteur);
    rangee->addWidget(raz);
    rangee->addStretch(1);
    // Row 3 holds the buttons in columns 0 and 1, the contest number in columns 2 to 5, and the
    // exception box in column 6, under the year cell.
    g->addWidget(boutons, 3, 0, 1, 2);
    auto *concours = etiquette(m_tableau_lecteur, QStringLiteral("Concours n° %1 ").arg(m_c.numconcours), arial(D + 2),
                               QStringLiteral("grey25"), QString(), QStringLiteral("titre_lecteur"));
    g->addWidget(concours, 3, 2, 1, 4, Qt::AlignCenter);
    // The year-exception box; its clicks are seen through this window's event filter, and its
    // "offerte" property records whether an exception is being offered.
    m_case_except_annee = new QLabel(m_tableau_lecteur);
    m_case_except_annee->setObjectName(QStringLiteral("case_except_annee"));
    m_case_except_annee->setFont(arial(D));
    m_case_except_annee->setAlignment(Qt::AlignCenter);
    m_case_except_annee->setFixedWidth(largeur_caracteres(arial(D), 2) + 6);
    m_case_except_annee->installEventFilter(this);
    g->addWidget(m_case_except_annee, 3, CASE_ANNEE, Qt::AlignCenter);

    // The title is drawn in the background colour while the reader is shown, hiding it;
    // efface_tableau_controle_Lecteur gives it back its grey.
    m_label_titre->setStyleSheet(style_couleurs(COUL_FOND_ECRAN, COUL_FOND_ECRAN));
    // Its border first: the panel is then measured with the room its border
    // takes, and no row is squeezed.
    couleurs_lecteur(QStringLiteral("grey85"));
    m_tableau_lecteur->adjustSize();
    // Starting height by letter size: 80 for 16, 94 for 14, 70 for 12, 60 otherwise.
    int y = D == 16 ? 80 : D == 14 ? 94 : D == 12 ? 70 : 60;
    // Above SUITE, which the organizer clicks once the players are read: as
    // high as needed, under the menu bar.
    layout()->activate();
    // The layout is activated first so that SUITE's position is up to date before it is mapped
    // into this window.
    const int haut_suite = m_ButtonOK_suite->mapTo(this, QPoint(0, 0)).y();
    // Example: y 80, panel 300 high, SUITE's top at 350: 380 exceeds 348, so y becomes 48, unless
    // the menu's bottom plus 2 is lower, in which case that wins.
    if (y + m_tableau_lecteur->height() > haut_suite - 2)
        y = std::max(m_frame_menu->geometry().bottom() + 2, haut_suite - 2 - m_tableau_lecteur->height());
    m_tableau_lecteur->move((width() - m_tableau_lecteur->width()) / 2, y);
    m_tableau_lecteur->show();
    m_tableau_lecteur->raise();

    // m_lecteur_affiche must be true before RAZ_Lecteur, which otherwise returns at once;
    // RAZ_Lecteur ends in active_Lecteur, so the reader comes out active.
    m_lecteur_affiche = true;
    nouveau_leurre();
    m_le_lecteur_est_actif = false;
    RAZ_Lecteur();
}

// Colours the panel background and resets every cell to blue on ivory, so a red club or year cell
// from an earlier scan goes back to normal; the exception box is ivory only while offered,
// otherwise it takes the background colour.
void Inscriptions::couleurs_lecteur(const QString &fond)
{
    m_tableau_lecteur->setStyleSheet(QStringLiteral("#tableau_controle_Lecteur { background: %1; border: 4px groove %2; }")
                                         .arg(hex_x11(fond), hex_x11("grey60")));
    for (QLabel *cellule : m_cases_lecteur)
        style_case(cellule, QStringLiteral("blue"), QStringLiteral("ivory"));
    const bool offerte = m_case_except_annee->property("offerte").toBool();
    style_case(m_case_except_annee, QStringLiteral("blue"), offerte ? QStringLiteral("ivory") : fond);
}

// The decoy: a line edit, recreated on each call, that detourne_vers_leurre gives the focus to and
// whose Return return_leurre_lecteur handles by dropping what it got.
void Inscriptions::nouveau_leurre()
{
    delete m_leurre_lecteur.data();
    m_leurre_lecteur = new QLineEdit(this);
    m_leurre_lecteur->setObjectName(QStringLiteral("leurre_lecteur"));
    m_leurre_lecteur->setFont(Polices::police(QStringLiteral("vrinda"), 8));
    m_leurre_lecteur->setStyleSheet(style_couleurs(QString(), QStringLiteral("yellow")));
    // Far outside the window, so it can take the focus and keys without being seen.
    m_leurre_lecteur->setGeometry(-2000, 100, 100, 20);
    connect(m_leurre_lecteur, &QLineEdit::returnPressed, this, &Inscriptions::return_leurre_lecteur);
    m_leurre_lecteur->show();
}

// Tears the reader down: deletes the decoy and the panel with its children, forgets the pointers
// to those children, resets every flag and the pending scan, closes any namesake choice and
// restores the bank banner and the title.
void Inscriptions::efface_tableau_controle_Lecteur()
{
    m_label_titre->setStyleSheet(style_couleurs(QStringLiteral("grey25"), COUL_FOND_ECRAN));
    delete m_leurre_lecteur.data();
    m_lt_shift_L = false;
    if (m_WN)
        m_WN->clear();
    delete m_tableau_lecteur.data();
    // The cells died with the panel; emptying the array leaves no pointer to them.
    m_cases_lecteur = {};
    m_Button_active_desactive_Lecteur = nullptr;
    m_case_except_annee = nullptr;
    m_mode_inscription_avec_lecteur = false;
    m_lecteur_affiche = false;
    m_le_lecteur_est_actif = false;
    m_scan = {};
    ferme_homonymes();
    remet_banniere_banque_en_usage();
    fermer_tableau_saisie_des_inscriptions_par_clic();
    if (m_WN && m_WN->isVisible())
        m_WN->setFocus();
}

// Sets the reference bank back to the active one and colours the banner with that bank's colour.
void Inscriptions::remet_banniere_banque_en_usage()
{
    // A scan names the bank it was found in; the names typed are looked up
    // in the bank in use, which the banner names again once the reader no
    // longer reads.
    if (!m_text_ref_banque)
        return;
    m_c.banque_ref_pour_inscription = fichiers_inscriptions::texte_banniere_banque(m_c.bk_active);
    m_text_ref_banque->setText(m_c.banque_ref_pour_inscription);
    m_text_ref_banque->setStyleSheet(
        style_couleurs(fichiers_inscriptions::couleur_banniere_banque(m_c.banque_ref_pour_inscription), COUL_FOND_ECRAN));
}

void Inscriptions::active_Lecteur()
{
    if (!m_lecteur_affiche || !m_tableau_lecteur)
        return;
    // Activating: lighter background, a fresh decoy, a green button, emptied cells and the focus
    // on the hidden buffer so the next code lands there.
    couleurs_lecteur(QStringLiteral("grey80"));
    fermer_tableau_saisie_des_inscriptions_par_clic();
    nouveau_leurre();
    m_le_lecteur_est_actif = true;
    m_Button_active_desactive_Lecteur->setText(LECTEUR_ACTIF);
    m_Button_active_desactive_Lecteur->setStyleSheet(
        QStringLiteral("QPushButton { %1 }").arg(style_couleurs("grey20", "lightgreen")));
    m_WN->clear();
    // raz_cases_lecteur only acts while the reader is active, hence the flag is set above it.
    raz_cases_lecteur();
    m_Text_buffer_lecteur->setFocus();
}

// Deactivating undoes active_Lecteur: without the decoy detourne_vers_leurre returns false, and
// the focus goes back to the entry box when it is visible.
void Inscriptions::desactive_Lecteur()
{
    if (!m_lecteur_affiche || !m_tableau_lecteur)
        return;
    raz_cases_lecteur();
    delete m_leurre_lecteur.data();
    couleurs_lecteur(QStringLiteral("grey85"));
    if (m_WN->isVisible())
        m_WN->setFocus();
    m_le_lecteur_est_actif = false;
    remet_banniere_banque_en_usage();
    m_Button_active_desactive_Lecteur->setText(LECTEUR_INACTIF);
    m_Button_active_desactive_Lecteur->setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(style_couleurs("ivory", "red")));
}

// After an abandon: the reader is deactivated, a half-read code is dropped, and the button shows
// dark text on red instead of the ivory of a plain deactivation.
void Inscriptions::reinitialise_lecteur_apres_abandon()
{
    if (!m_lecteur_affiche || !m_tableau_lecteur)
        return;
    desactive_Lecteur();
    m_Text_buffer_lecteur->clear();
    m_Button_active_desactive_Lecteur->setStyleSheet(
        QStringLiteral("QPushButton { %1 }").arg(style_couleurs("grey20", "red")));
}

void Inscriptions::cmd_Button_active_desactive_Lecteur()
{
    // While the modification box is visible the button only deactivates, whatever its state, and
    // gives the focus back to that box.
    if (!m_WModif->isVisible()) {
        if (m_Button_active_desactive_Lecteur->text() == LECTEUR_INACTIF)
            active_Lecteur();
        else
            desactive_Lecteur();
        m_WN->clear();
    } else {
        desactive_Lecteur();
        m_WModif->setFocus();
    }
    fermer_tableau_saisie_des_inscriptions_par_clic();
}

// Resets the reader and always ends by activating it: cells emptied, exception offer withdrawn,
// buffer emptied and focused.
void Inscriptions::RAZ_Lecteur()
{
    if (!m_lecteur_affiche || !m_tableau_lecteur)
        return;
    m_WN->clear();
    for (QLabel *cellule : m_cases_lecteur)
        cellule->clear();
    m_case_except_annee->clear();
    m_case_except_annee->setProperty("offerte", false);
    fermer_tableau_saisie_des_inscriptions_par_clic();
    m_Text_buffer_lecteur->clear();
    m_Text_buffer_lecteur->setFocus();
    active_Lecteur();
}

void Inscriptions::raz_cases_lecteur()
{
    if (!m_le_lecteur_est_actif || !m_tableau_lecteur)
        return;
    for (QLabel *cellule : m_cases_lecteur)
        cellule->clear();
}

// Return from the reader: the buffer is read and emptied, then analysed. An empty result shows
// nothing; any other state but Trouve shows the code in the name cell and the refusal in red in
// the club cell, keeping nothing; a found player is kept in m_scan.
void Inscriptions::return_Text_buffer_lecteur()
{
    if (!m_tableau_lecteur)
        return;
    m_mode_inscription_avec_lecteur = true;
    fermer_tableau_saisie_des_inscriptions_par_clic();
    ferme_homonymes();
    raz_cases_lecteur();
    m_WN->clear();
    const QString texte = m_Text_buffer_lecteur->text();
    m_Text_buffer_lecteur->clear();
    lq::Scan scan = lq::analyse(texte, m_recherche, m_c.config.equilibrage);
    if (scan.etat == lq::Scan::Vide)
        return;
    if (scan.etat != lq::Scan::Trouve) {
        // A code found nowhere is shown and registers nobody.
        m_scan = {};
        m_cases_lecteur[CASE_NOM]->setText(lq::code_montre(scan.code));
        m_cases_lecteur[CASE_CLUB]->setText(lq::message_refus(scan.etat));
        style_case(m_cases_lecteur[CASE_CLUB], QStringLiteral("red"), QStringLiteral("ivory"));
        m_Text_buffer_lecteur->setFocus();
        return;
    }
    if (m_le_lecteur_est_actif) {
        // While active, the banner names the bank the player was found in, federal or local;
        // remet_banniere_banque_en_usage restores the bank in use later.
        const QString code = scan.licence_federale ? fichiers_inscriptions::FEDERALE : fichiers_inscriptions::LOCALE;
        m_text_ref_banque->setText(fichiers_inscriptions::texte_banniere_banque(code));
        m_text_ref_banque->setStyleSheet(style_couleurs(QStringLiteral("blue"), COUL_FOND_ECRAN));
    }
    // m_scan is what propose_homonymes, choisit_homonyme and remplit_case_tableau_controle_Lecteur
    // all read.
    m_scan = std::move(scan);
    if (!m_scan.homonymes.isEmpty())
        propose_homonymes(); // never one of them silently
    else
        remplit_case_tableau_controle_Lecteur();
}

// Fills the cells from m_scan after RAZ_Lecteur, then: someone already registered who is not a
// namesake gets a message and the scan is forgotten; with the modification box open the name goes
// to it; otherwise the year decides between registering now and offering an exception.
void Inscriptions::remplit_case_tableau_controle_Lecteur()
{
    RAZ_Lecteur();
    namespace ch = lq::champ;
    const QStringList &l = m_scan.ligne;
    const QStringList valeurs{m_scan.nom_affiche, l.value(ch::Naissance), l.value(ch::Sexe), QString(),
                              l.value(ch::Licence), l.value(ch::Nom_Club), l.value(ch::Reprise)};
    for (int c = 0; c < 7; ++c)
        m_cases_lecteur[c]->setText(valeurs.at(c));

    // A namesake goes on to the registration, which refuses him saying how to
    // tell him apart.
    const auto doublon = m_etat->voir_si_deja_inscrit(m_scan.nom_affiche, std::nullopt, l.value(ch::Licence),
                                                      nom_banque(lq::source(m_scan, m_c.config)));
    // A match flagged as a namesake does not stop here; the registration itself refuses it with
    // its own message.
    if (doublon && !doublon->homonyme) {
        // The message is shown against whichever box, modification or entry, is visible.
        affiche_msg_deja_inscrit(m_etat->message_deja_inscrit(*doublon, m_scan.nom_affiche),
                                 m_WModif->isVisible() ? m_WModif : m_WN);
        vide_cases_et_tampon_lecteur();
        m_Text_buffer_lecteur->setFocus();
        m_WN->clear();
        m_scan = {};
        return;
    }
    // On the modification path the name replaces that box's text and is submitted without checking
    // the year.
    if (m_WModif->isVisible()) {
        m_WN->clear();
        m_WModif->setText(m_scan.nom_affiche);
        Return_WModif(source_lue());
        return;
    }
    // The year is checked against the current year; an accepted one registers straight away.
    if (lq::annee_acceptee(l.value(ch::Reprise), QDate::currentDate().year())) {
        style_case(m_cases_lecteur[CASE_ANNEE], QStringLiteral("blue"), QStringLiteral("ivory"));
        inscrit_scan(m_scan.nom_affiche);
    } else {
        // A past year waits for the organizer's exception.
        style_case(m_cases_lecteur[CASE_ANNEE], QStringLiteral("ivory"), QStringLiteral("red"));
        // Marked as offered so couleurs_lecteur keeps the box ivory, and a click on it then
        // registers the player despite the year.
        m_case_except_annee->setProperty("offerte", true);
        style_case(m_case_except_annee, QStringLiteral("blue"), QStringLiteral("ivory"));
        m_case_except_annee->setCursor(Qt::PointingHandCursor);
    }
}

SourceNom Inscriptions::source_lue() const
{
    // The source comes from the scan, and also records whether reader mode is on.
    SourceNom source = lq::source(m_scan, m_c.config);
    source.lecteur_en_marche = m_mode_inscription_avec_lecteur;
    return source;
}

// Registers through the entry box: the name is put into it and submitted, then the scan is
// forgotten and cells and buffer are emptied so the next code starts clean.
void Inscriptions::inscrit_scan(const QString &nom_affiche)
{
    m_WN->setText(nom_affiche);
    Return_WN(source_lue());
    m_scan = {};
    vide_cases_et_tampon_lecteur();
    if (m_Text_buffer_lecteur)
        m_Text_buffer_lecteur->setFocus();
}

void Inscriptions::vide_cases_et_tampon_lecteur()
{
    if (!m_tableau_lecteur)
        return;
    for (QLabel *cellule : m_cases_lecteur)
        cellule->clear();
    m_Text_buffer_lecteur->clear();
}

// A click on the exception box. When the box is empty and both name and club cells hold text, it
// is marked X and a found scan is registered, through the modification box when visible; otherwise
// the year cell is recoloured and the code forgotten. Either way the offer is withdrawn.
void Inscriptions::button_1_case_except_annee()
{
    if (!m_tableau_lecteur)
        return;
    const bool remplie = !m_cases_lecteur[CASE_NOM]->text().isEmpty() && !m_cases_lecteur[CASE_CLUB]->text().isEmpty();
    if (m_case_except_annee->text().isEmpty() && remplie) {
        m_case_except_annee->setText(QStringLiteral("X"));
        if (m_scan.etat == lq::Scan::Trouve) {
            const QString nom = m_cases_lecteur[CASE_NOM]->text();
            if (!m_WModif->isVisible()) {
                inscrit_scan(nom);
            } else {
                m_WModif->setText(nom);
                Return_WModif(source_lue());
                m_scan = {};
            }
        }
        // The panel is checked again after registering, since the lines below use its children.
        if (!m_tableau_lecteur)
            return;
        vide_cases_et_tampon_lecteur();
    } else {
        const QString annee = m_cases_lecteur[CASE_ANNEE]->text();
        // Red only for a year that is present and not accepted; a blank year stays blue.
        const bool ancienne = !annee.trimmed().isEmpty() && !lq::annee_acceptee(annee, QDate::currentDate().year());
        style_case(m_cases_lecteur[CASE_ANNEE], ancienne ? QStringLiteral("red") : QStringLiteral("blue"),
                   QStringLiteral("ivory"));
        m_scan.code.clear();
    }
    m_case_except_annee->clear();
    m_case_except_annee->setProperty("offerte", false);
    m_case_except_annee->setCursor(Qt::ArrowCursor);
    style_case(m_case_except_annee, QStringLiteral("blue"), QStringLiteral("grey80"));
}

// Return in the decoy while active: its text and the buffer are emptied, the focus goes to the
// entry box around a one-second pause, and m_lt_shift_L is reset so a later diversion can happen
// again.
void Inscriptions::return_leurre_lecteur()
{
    if (!m_le_lecteur_est_actif)
        return;
    // What reached the decoy is dropped.
    if (m_leurre_lecteur)
        m_leurre_lecteur->clear();
    m_Text_buffer_lecteur->clear();
    m_WN->setFocus();
    repaint();
    Pause::bloque(1000);
    m_WN->setFocus();
    m_lt_shift_L = false;
}

// Diverts the keys to the decoy at most once until return_leurre_lecteur resets m_lt_shift_L, and
// only while active with a decoy; true tells the caller the focus has moved.
bool Inscriptions::detourne_vers_leurre()
{
    if (!m_le_lecteur_est_actif || m_lt_shift_L || !m_leurre_lecteur)
        return false;
    m_WN->clear();
    m_lt_shift_L = true;
    m_leurre_lecteur->setFocus();
    return true;
}

void Inscriptions::aide_lecteur()
{
    // Any earlier help panel is deleted, so only one is shown at a time.
    delete m_aide_lecteur.data();
    const int D = m_c.config.DIM_LETTRE;
    const auto times = [](int taille) { return Polices::police(QStringLiteral("Times New Roman"), taille); };
    const QList<LignePanneau> lignes{
        {QStringLiteral("Lecteur pour les inscriptions"), QStringLiteral("red"), times(D + 2)},
        {QStringLiteral(" 2 Possibilités "), QStringLiteral("blue"), times(D + 2)},
        {QStringLiteral("    _ Avec un lecteur de CODE QR "), QStringLiteral("grey2"), times(D), 5},
        {QStringLiteral("        Pour des raisons de simplification nous vous recommandons un lecteur type \"avec gachette\""),
         QStringLiteral("grey2"), times(D), 5},
        {QStringLiteral("        L'utilisation est fort simple (penser à activer la fonction depuis le menu \"QR Code !!)  "),
         QStringLiteral("grey2"), times(D), 5},
        {QStringLiteral("    _ Avec votre SMARTPHONE  (À venir) "), QStringLiteral("grey2"), times(D), 5},
        {QStringLiteral("Clic pour fermer"), QStringLiteral("red"), times(D + 2)},
    };
    auto *panneau = new PanneauClic(this, lignes, QStringLiteral("ivory"), QStringLiteral("solid"), 1);
    panneau->setObjectName(QStringLiteral("aide_lecteur"));
    panneau->adjustSize();
    // Top right, 10 px from the edge, at height 0 for letter size 14 and 31 otherwise.
    panneau->move(width() - panneau->width() - 10, D == 14 ? 0 : 31);
    panneau->show();
    panneau->raise();
    m_aide_lecteur = panneau;
}
