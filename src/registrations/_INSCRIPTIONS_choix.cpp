// The bank pick table under the name boxes: the players of the chosen bank
// whose name begins with what is typed, five rows at a time; hovering a row
// shows the player's photo, clicking it registers the player.
#include "registrations/_INSCRIPTIONS.h"

#include "banks/forme_licence.h"
#include "banks/photos_identite.h"
#include "common/Couleurs.h"
#include "common/Erreur.h"
#include "common/Polices.h"
#include "formation/joueurs_melee.h"

#include <QDir>
#include <algorithm>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QWheelEvent>

using namespace style_inscriptions;
namespace sl = choix_banque::slot;

namespace {

constexpr int NB_RANGEES = 5;
const QString BG_CASE_INS_PAR_CLIC = QStringLiteral("grey98");
const QString FG_CASE_INS_PAR_CLIC = QStringLiteral("grey15");

// One column of the pick table: its least width in characters and its alignment. Once a list is
// found, the widths are raised to fit its texts.
struct ColonneClic
{
    int largeur;
    Qt::Alignment alignement;
};
// Indexed by slot: column c shows value c of each record, so the order follows the record layout
// of choix_banque.
const ColonneClic COLONNES_CLIC[choix_banque::NB_SLOTS] = {
    {25, Qt::AlignLeft}, {9, Qt::AlignHCenter}, {1, Qt::AlignHCenter}, {1, Qt::AlignHCenter}, {30, Qt::AlignLeft},
    {8, Qt::AlignHCenter}, {4, Qt::AlignHCenter}, {4, Qt::AlignHCenter}, {4, Qt::AlignHCenter},
};

// Replaces the cell's whole style sheet, so the latest colours win over any earlier ones.
void colore_case(QLabel *cellule, const QString &fg, const QString &bg)
{
    cellule->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(style_couleurs(fg, bg)));
}

} // namespace

// Builds the pick table and the photo label, both hidden. The other methods here test
// m_tableau_clic or m_caz_rappel_photo_existante before using them, so they do nothing until this
// has run.
void Inscriptions::creation_tableau_saisie_des_inscriptions_par_clic()
{
    // The PNG names in the identity folder are read once, here; a hover only checks names against
    // this list, so a photo added afterwards shows the placeholder until the table is built again.
    // With no folder the list is empty and every hover shows the placeholder.
    const QDir photos(Paths::current().photosIdentite());
    m_list_photos_bk_locale = photos.exists() ? photos.entryList({QStringLiteral("*.png")}, QDir::Files) : QStringList();

    m_tableau_clic = new QFrame(this);
    m_tableau_clic->setObjectName(QStringLiteral("tableau_saisie_des_inscriptions_par_clic"));
    m_tableau_clic->setStyleSheet(QStringLiteral("#tableau_saisie_des_inscriptions_par_clic { %1 border: 1px ridge %2; }")
                                      .arg(style_couleurs(QString(), QStringLiteral("grey60")), hex_x11("grey60")));
    auto *g = new QGridLayout(m_tableau_clic);
    g->setContentsMargins(1, 1, 1, 1);
    g->setHorizontalSpacing(1);
    g->setVerticalSpacing(1);
    const QFont police = Polices::police(QStringLiteral("vrinda"), 8, true);
    for (int r = 0; r < NB_RANGEES; ++r) {
        std::array<QLabel *, choix_banque::NB_SLOTS> rangee{};
        for (int c = 0; c < choix_banque::NB_SLOTS; ++c) {
            auto *cellule = new QLabel(m_tableau_clic);
            cellule->setObjectName(QStringLiteral("case_clic_%1_%2").arg(r).arg(c));
            cellule->setFont(police);
            cellule->setTextFormat(Qt::PlainText);
            cellule->setAlignment(COLONNES_CLIC[c].alignement | Qt::AlignVCenter);
            // Width of the column's characters plus 6 pixels of padding;
            // suite_2_KeyRelease_WN_ou_WModif adds the same 6 when it widens the column.
            cellule->setFixedWidth(largeur_caracteres(police, COLONNES_CLIC[c].largeur) + 6);
            // The row number lets filtre_choix recognise a cell and tell which row it belongs to.
            cellule->setProperty("rangee_clic", r);
            colore_case(cellule, FG_CASE_INS_PAR_CLIC, BG_CASE_INS_PAR_CLIC);
            cellule->installEventFilter(this);
            g->addWidget(cellule, r, c);
            rangee[c] = cellule;
        }
        m_cases_clic.append(rangee);
    }
    // The page step is the five rows. The value of the bar is the index of the record shown in the
    // first row.
    m_scroll_clic = barre_rouge(m_tableau_clic, QStringLiteral("scroll_ins_clic"), NB_RANGEES);
    m_scroll_clic->installEventFilter(this);
    connect(m_scroll_clic, &QScrollBar::valueChanged, this,
            [this](int v) { derouler_list_cases_tableau_saisie_des_inscriptions_par_clic(v); });
    // The bar sits in the column after the last slot and spans all five rows.
    g->addWidget(m_scroll_clic, 0, choix_banque::NB_SLOTS, NB_RANGEES, 1);
    // The frame is filtered too, so a wheel turned over the gaps between cells also scrolls the
    // list.
    m_tableau_clic->installEventFilter(this);
    m_tableau_clic->adjustSize();
    m_tableau_clic->hide();

    m_caz_rappel_photo_existante = new QLabel(this);
    m_caz_rappel_photo_existante->setObjectName(QStringLiteral("caz_rappel_photo_existante"));
    // The width of 84 matches the offset used in Enter_case, so the photo's right edge meets the
    // table's left edge.
    m_caz_rappel_photo_existante->setFixedSize(84, 108);
    m_caz_rappel_photo_existante->setScaledContents(true);
    m_caz_rappel_photo_existante->hide();
}

// Runs after each key in the entry box or the edit box. It filters the active bank by the typed
// text, refills the rows from the first match, sizes each column to the list and centres the table
// under the box. An empty match hides the table.
void Inscriptions::suite_2_KeyRelease_WN_ou_WModif(QLineEdit *w)
{
    if (!m_tableau_clic)
        return;
    fermer_caz_rappel_photo_existante();
    m_liste_a_retenir_pour_ins_clic =
        m_liste_choix.liste_a_retenir_pour_ins_clic(m_c.bk_active, w->text(), m_c.config.melee());
    // Said once while it lasts, not at each key.
    if (m_liste_choix.erreur() != m_erreur_index && !m_liste_choix.erreur().isEmpty())
        affiche_erreur_ecran(m_liste_choix.erreur());
    // The last error is kept even when it is empty. That way the same message is shown again once
    // it has gone away and then comes back.
    m_erreur_index = m_liste_choix.erreur();
    // Rows are cleared first because the refill leaves rows past the end of a short list
    // untouched.
    raz_list_cases_saisie_des_inscriptions_par_clic();
    if (m_liste_a_retenir_pour_ins_clic.isEmpty()) {
        m_tableau_clic->hide();
        return;
    }
    {
        // Signals are blocked so the range change does not redraw the rows through valueChanged;
        // the single redraw comes just after. Examples: 12 records give a range of 0 to 7, and 3
        // records give 0 to 0.
        const QSignalBlocker bloque(m_scroll_clic);
        m_scroll_clic->setRange(0, std::max(0, int(m_liste_a_retenir_pour_ins_clic.size()) - NB_RANGEES));
        m_scroll_clic->setValue(0);
    }
    derouler_list_cases_tableau_saisie_des_inscriptions_par_clic(0);
    // Each column as wide as the longest text of the list (club names in
    // capitals are wider than their count of characters), at least its own
    // width, and the table no wider than the window.
    const QFontMetrics fm(m_cases_clic[0][0]->font());
    // Each column's text is capped at half the window's width, so one long name cannot stretch its
    // column past that.
    const int plafond = width() / 2;
    for (int c = 0; c < choix_banque::NB_SLOTS; ++c) {
        int largeur = largeur_caracteres(m_cases_clic[0][c]->font(), COLONNES_CLIC[c].largeur);
        for (const QStringList &record : m_liste_a_retenir_pour_ins_clic)
            largeur = std::max(largeur, std::min(plafond, fm.horizontalAdvance(record.value(c))));
        for (const auto &rangee : m_cases_clic)
            rangee[c]->setFixedWidth(largeur + 6);
    }
    // The layout is activated first so that adjustSize measures the new widths and not the
    // previous ones.
    m_tableau_clic->layout()->activate();
    m_tableau_clic->adjustSize();
    // The table is placed 26 pixels below the top of the typing box, which is below that box's
    // row.
    const int y = w->mapTo(this, QPoint(0, 0)).y() + 24 + 2;
    m_tableau_clic->move((width() - m_tableau_clic->width()) / 2, y);
    m_tableau_clic->show();
    m_tableau_clic->raise();
}

void Inscriptions::derouler_list_cases_tableau_saisie_des_inscriptions_par_clic(int i)
{
    const int n = int(m_liste_a_retenir_pour_ins_clic.size());
    // The first record is clamped so the last page stays full. Example: with 12 records, i=9 gives
    // 7 and shows records 7 to 11. With 3 records it gives 0, and rows 3 and 4 stay empty.
    // Button_1_case and the wheel both read m_premier_clic.
    m_premier_clic = std::clamp(i, 0, std::max(0, n - NB_RANGEES));
    for (int r = 0; r < NB_RANGEES; ++r) {
        if (m_premier_clic + r >= n)
            continue; // a row without a record keeps its (cleared) text
        const QStringList &record = m_liste_a_retenir_pour_ins_clic.at(m_premier_clic + r);
        for (int c = 0; c < choix_banque::NB_SLOTS; ++c)
            m_cases_clic[r][c]->setText(record.value(c));
    }
}

// Returns every cell to its idle state: no text, idle colours and the arrow cursor, which undoes
// any highlight left by Enter_case.
void Inscriptions::raz_list_cases_saisie_des_inscriptions_par_clic()
{
    for (const auto &rangee : m_cases_clic)
        for (QLabel *cellule : rangee) {
            cellule->clear();
            colore_case(cellule, FG_CASE_INS_PAR_CLIC, BG_CASE_INS_PAR_CLIC);
            cellule->setCursor(Qt::ArrowCursor);
        }
}

void Inscriptions::fermer_tableau_saisie_des_inscriptions_par_clic()
{
    // The rows are cleared only when the table is showing. The photo is hidden in every case.
    if (m_tableau_clic && m_tableau_clic->isVisible()) {
        raz_list_cases_saisie_des_inscriptions_par_clic();
        m_tableau_clic->hide();
    }
    fermer_caz_rappel_photo_existante();
}

void Inscriptions::fermer_caz_rappel_photo_existante()
{
    if (m_caz_rappel_photo_existante)
        m_caz_rappel_photo_existante->hide();
}

void Inscriptions::affichage_photo_nom_prenom(const QString &nom, const QPoint &point)
{
    // The placeholder images were put in the identity folder when the program
    // started; a hover writes nothing.
    const QString fichier = photos_identite::nom_fichier_nom_prenom(nom);
    // An empty file name, or one not found at startup, falls back to the placeholder image.
    const QString chemin = !fichier.isEmpty() && m_list_photos_bk_locale.contains(fichier)
        ? photos_identite::chemin_photo(fichier)
        : photos_identite::chemin_remplacant();
    m_caz_rappel_photo_existante->setPixmap(QPixmap(chemin));
    // The path shown is also kept as a property of the label.
    m_caz_rappel_photo_existante->setProperty("photo", chemin);
    m_caz_rappel_photo_existante->move(point);
    m_caz_rappel_photo_existante->show();
    m_caz_rappel_photo_existante->raise();
}

bool Inscriptions::filtre_choix(QObject *objet, QEvent *event)
{
    if (!m_tableau_clic)
        return false;
    const QEvent::Type t = event->type();
    // A wheel over the frame, the bar or any cell moves the list by one record: upward goes back
    // one record, downward goes forward one. setValue is bounded by the bar's range and redraws
    // through valueChanged. The event is consumed so nothing else scrolls too.
    if ((objet == m_tableau_clic || objet == m_scroll_clic || objet->property("rangee_clic").isValid())
        && t == QEvent::Wheel) {
        const int pas = static_cast<QWheelEvent *>(event)->angleDelta().y() > 0 ? -1 : 1;
        m_scroll_clic->setValue(m_premier_clic + pas);
        return true;
    }
    if (!objet->property("rangee_clic").isValid())
        return false;
    const int row = objet->property("rangee_clic").toInt();
    switch (t) {
    case QEvent::Enter:
        Enter_case(row);
        break;
    case QEvent::Leave:
        Leave_case();
        break;
    // A press is consumed whatever the button, but only the left button registers the player.
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Button_1_case(row);
        return true;
    default:
        break;
    }
    return false;
}

// A row with no name has no record behind it, so it stays idle.
void Inscriptions::Enter_case(int row)
{
    if (m_cases_clic[row][sl::nom_prenom]->text().isEmpty())
        return;
    for (QLabel *cellule : m_cases_clic[row]) {
        colore_case(cellule, QStringLiteral("blue"), QStringLiteral("lightgreen"));
        cellule->setCursor(Qt::PointingHandCursor);
    }
    // With the club display off, the hovered row's club cell is emptied; the next redraw of the
    // rows writes it again.
    if (!m_affichage_club)
        m_cases_clic[row][sl::Nom_Club]->clear();
    const QPoint haut = m_tableau_clic->pos();
    // The photo is placed 84 pixels to the left of the table's top-left corner and 3 pixels above
    // it.
    affichage_photo_nom_prenom(m_cases_clic[row][sl::nom_prenom]->text(), QPoint(haut.x() - 84, haut.y() - 3));
}

void Inscriptions::Leave_case()
{
    // Every row is reset, not just the one the pointer left, so no highlight can stay behind.
    for (const auto &rangee : m_cases_clic)
        for (QLabel *cellule : rangee) {
            colore_case(cellule, FG_CASE_INS_PAR_CLIC, BG_CASE_INS_PAR_CLIC);
            cellule->setCursor(Qt::ArrowCursor);
        }
    fermer_caz_rappel_photo_existante();
}

void Inscriptions::Button_1_case(int row)
{
    const int i = m_premier_clic + row;
    // The row must show a name and map to a record in the list; otherwise the click does nothing.
    if (m_cases_clic[row][sl::nom_prenom]->text().isEmpty() || i >= m_liste_a_retenir_pour_ins_clic.size())
        return;
    suite_Button_1_case(m_liste_a_retenir_pour_ins_clic.at(i));
}

SourceNom Inscriptions::source_tapee(QLineEdit *boite)
{
    SourceNom source;
    // A text that begins with a digit is found as the reader finds it: the
    // player whose name it is ("2CV CLUB"), or else the holder of the licence
    // number it is, in any of its forms; unknown or no licence, it stays
    // typed and the registration refuses it.
    QStringView code = QStringView(boite->text()).trimmed();
    // Leading colour-prefix characters, and the spaces around them, are removed before the text is
    // read. ouvre_WModif puts such a prefix before a name.
    while (!code.isEmpty() && couleur_joueur::est_prefixe(code.front()))
        code = code.mid(1).trimmed();
    if (lecture_licence(code).etat != LectureLicence::Nom) {
        const lecteur_qr::Scan scan = lecteur_qr::analyse(code.toString(), m_recherche, m_c.config.equilibrage);
        // Only a single match with no namesakes is taken; the box then shows the found name. Any
        // other result returns the empty source.
        if (scan.etat == lecteur_qr::Scan::Trouve && scan.homonymes.isEmpty()) {
            boite->setText(scan.nom_affiche);
            return lecteur_qr::source(scan, m_c.config);
        }
        return source;
    }
    // A name is looked up in the active bank by the full typed text, untrimmed; when no player is
    // found, the source stays empty.
    if (const auto record = m_liste_choix.joueur_tape(m_c.bk_active, boite->text(), m_c.config.melee())) {
        source.type = SourceNom::Choix;
        source.record = choix_banque::record_choisi(*record, boite->text(), m_etat->type_retenu());
    }
    return source;
}

void Inscriptions::suite_Button_1_case(const QStringList &record)
{
    // The edit box has priority when it is showing; otherwise the pick goes to the entry box.
    const bool edition = m_WModif->isVisible();
    QLineEdit *boite = edition ? m_WModif : m_WN;
    const QStringList pick = choix_banque::record_choisi(record, boite->text(), m_etat->type_retenu());
    try {
        // Records the pick as chosen. When this throws, the registration still goes ahead below.
        choix_banque::enregistre_choix(pick, m_affichage_club);
    } catch (const CarreauError &e) {
        // The pick goes on: the registration holds its data.
        affiche_erreur_ecran(e.message()
                             + QStringLiteral(" Le joueur est inscrit ; seule la liste des joueurs déjà choisis ne "
                                              "le garde pas."));
    }
    // The table is closed before the box's text is set and its Return is run.
    fermer_tableau_saisie_des_inscriptions_par_clic();
    SourceNom source;
    source.type = SourceNom::Choix;
    source.record = pick;
    boite->setText(pick.value(sl::nom_prenom));
    if (edition)
        Return_WModif(source);
    else
        Return_WN(source);
}
