// The bank window's corrections in place: a cell edited, the card mark
// switched or cleared, a club renamed, the reference year of the member cards
// and the help of the column titles.

#include "banks/_BANQUE.h"

#include "banks/caracteres_banque.h"
#include "banks/edition_banque.h"
#include "banks/fichiers_banque.h"
#include "banks/grille_adherents.h"
#include "banks/grille_banque.h"
#include "banks/I_maj_base_nom_clubs.h"
#include "banks/lecture_base_club.h"
#include "banks/mise_en_ordre.h"
#include "banks/refus_cellule.h"
#include "banks/reglages_banque.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace grille_adherents;

namespace {

// How long the federation warning stays up, in milliseconds (2000 ms is two seconds).
constexpr int DUREE_AVERTISSEMENT_MS = 2000;

// A label that answers a click.
class EtiquetteClic : public QLabel
{
public:
    // The callback may be empty: mousePressEvent checks it before calling.
    EtiquetteClic(const QString &texte, QWidget *parent, std::function<void()> clic)
        : QLabel(texte, parent), m_clic(std::move(clic))
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The accepted press is not passed on to the parent widget, so the click acts only through
        // the callback.
        event->accept();
        if (m_clic)
            m_clic();
    }

private:
    std::function<void()> m_clic;
};

// The label belongs to `parent`. Its object name lets a style sheet or findChild reach it, and its
// colours go into a QLabel style sheet.
QLabel *etiquette_cliquable(QWidget *parent, const QString &texte, const QFont &police, const QString &couleur,
                           const QString &fond, const QString &nom, std::function<void()> clic)
{
    auto *label = new EtiquetteClic(texte, parent, std::move(clic));
    label->setObjectName(nom);
    label->setFont(police);
    label->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(style_couleurs(couleur, fond)));
    return label;
}

} // namespace

std::optional<int> Tableur::ligne_de_rangee(int rangee) const
{
    if (rangee < 0 || rangee >= rangee_entree() || m_list_inscrits.isEmpty())
        return std::nullopt;
    const int p = calcul_nrst0() + rangee;
    if (p >= m_list_inscrits.size())
        return std::nullopt;
    return p;
}

// Returns true when the bank was written. On failure the grid falls back to what is on the disk,
// and the function returns false.
bool Tableur::enregistre_modification(bool avec_coches)
{
    if (enregistre_bk_locale(avec_coches))
        return true;
    // The grid goes back to what is stored.
    if (!m_banque_illisible) {
        try {
            // In the order the window shows.
            m_list_inscrits = lecture_bk_locale();
            ::init_critere_ordination(m_list_inscrits, m_critere_ordination);
        } catch (const CarreauError &e) {
            // A failed read is shown, and m_list_inscrits keeps what it held before.
            montre_erreur(e.message());
        }
    }
    // The selection may name lines that no longer match, so it is emptied before the grid is drawn
    // again.
    m_selection.vide();
    Raz_cases_seulement_tableau_inscriptions();
    derouler_grille_adherents(calcul_nrst0());
    return false;
}

// ---- left click on a cell ----

void Tableur::Button_1_case_adherent(int rangee, int colonne, bool shift)
{
    fermer_toutes_frames_modif();
    // The list of committee and club codes is read once, on the first click that finds it missing,
    // and later clicks reuse it.
    if (!m_list_des_ComitesClubsGC)
        m_list_des_ComitesClubsGC = recup_list_des_ComitesClubsGC(chemin_base_club());
    // The warning covers the licence column up to the club-number column, and is shown before the
    // click is handled further.
    if (colonne >= champ_adherent::Licence && colonne <= champ_adherent::Num_club)
        avertissement_numeros_federation(rangee, colonne);

    if (colonne == 0) {
        // The rank column opens the deletion message only when m_colonne_WN is the name column,
        // the row holds a stored line and its rank cell shows text.
        if (m_colonne_WN != champ_adherent::nom || !ligne_de_rangee(rangee)
            || m_grille->cellule(rangee, 0).texte.isEmpty())
            return;
        eteint_WModif();
        ouvre_msg_supprimer(rangee, shift);
        return;
    }
    eteint_WModif();
    eteint_msg_supprimer_inscriptions();

    const std::optional<int> ligne = ligne_de_rangee(rangee);
    // The mark is switched in the line itself. An unchanged mark ("-") leaves the grid and the
    // file untouched; otherwise the grid is drawn again and written with its marks.
    if (colonne == COLONNE_MARQUE) {
        if (!ligne)
            return;
        lineAdherent &l = m_list_inscrits[*ligne];
        const QString avant = l.valeur(champ_adherent::Imprim_licence);
        const QString apres = edition_banque::bascule_marque(avant);
        if (apres == avant)
            return;
        l.met(champ_adherent::Imprim_licence, apres);
        derouler_grille_adherents(calcul_nrst0());
        enregistre_modification(true);
        return;
    }
    // The entry row's cells can be corrected too, before the line is complete.
    if ((ligne || rangee == m_rangee_WN)
        && edition_banque::ouvre_champ_modif(colonne, m_grille->cellule(rangee, colonne).texte)) {
        ouvre_WModif(rangee, colonne);
        return;
    }
    // Every other click, the rank column excepted, ends here.
    clic_sans_champ(rangee, colonne);
}

void Tableur::clic_sans_champ(int rangee, int colonne)
{
    // The grid takes the focus and drops the keys: nothing typed lands in
    // the entry row as a new player.
    m_grille->setFocus();
    // A hint appears only under columns nom to Reprise; indication_case_fermee is told whether the
    // row has no stored line.
    if (colonne >= champ_adherent::nom && colonne <= champ_adherent::Reprise)
        montre_sous_cellule(rangee, colonne, indication_case_fermee(!ligne_de_rangee(rangee)), true);
}

void Tableur::avertissement_numeros_federation(int rangee, int colonne)
{
    // Nothing is said before the code list is loaded, nor for a click on the club column or before
    // it.
    if (!m_list_des_ComitesClubsGC || colonne <= champ_adherent::Nom_Club)
        return;
    const QString code = m_grille->cellule(rangee, champ_adherent::Num_comite).texte
                         + m_grille->cellule(rangee, champ_adherent::Num_club).texte;
    // The committee and club texts joined must be 7 characters: "084" and "0042" give "0840042",
    // which must then be in the list.
    if (code.size() != 7 || !m_list_des_ComitesClubsGC->contains(code))
        return;
    // Over columns 6 to the one before the clicked one, rows above and below.
    const int haut = std::max(0, rangee - 1);
    const int bas = std::min(NB_RANGEES - 1, rangee + 1);
    const QRect zone = m_grille->rect_cellule(haut, champ_adherent::Nom_Club)
                           .united(m_grille->rect_cellule(bas, colonne - 1));
    QLabel *message = message_transitoire(
        this, QStringLiteral(" LA MODIFICATION DE CETTE VALEUR \n n'EST pas conseillée !!! ").toUpper(),
        QStringLiteral("blue"), QStringLiteral("yellow"), Polices::police(QStringLiteral("arial"), dim_lettre(), true),
        QPoint(), DUREE_AVERTISSEMENT_MS);
    message->setObjectName(QStringLiteral("avertissement_numeros"));
    message->setStyleSheet(message->styleSheet() + QStringLiteral(" QLabel { border: 1px solid black; }"));
    message->adjustSize();
    // The message's right edge meets the zone's right edge at the zone's top, mapped from grid to
    // window coordinates.
    const QPoint coin = m_grille->mapTo(this, QPoint(zone.right() + 1 - message->width(), zone.top()));
    message->move(coin);
    // Kept so that montre_sous_cellule can delete it when a message takes its place.
    m_avertissement = message;
}

void Tableur::ouvre_WModif(int rangee, int colonne)
{
    // The coloured cell of every line is reset first; lines too short to have that field are
    // skipped.
    for (lineAdherent &l : m_list_inscrits)
        if (l.taille() > champ_adherent::coul_case)
            l.met(champ_adherent::coul_case, FOND_CASE);
    m_rangee_modif = rangee;
    m_colonne_modif = colonne;
    // The field covers the cell exactly and takes the column's alignment.
    m_WModif->setGeometry(m_grille->rect_cellule(rangee, colonne));
    m_WModif->setAlignment((colonnes().at(colonne).centree ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    m_WModif->setText(m_grille->cellule(rangee, colonne).texte);
    // What is typed replaces the value (a "T" becomes "P", not "TP"); a
    // click or an arrow key in the field corrects it in place.
    m_WModif->selectAll();
    m_WModif->show();
    m_WModif->raise();
    m_WModif->setFocus();
}

// Closes the field and returns the grid to its plain state.
void Tableur::eteint_WModif()
{
    efface_refus_cellule();
    if (m_WModif) {
        m_WModif->hide();
        m_WModif->clear();
    }
    // With both at -1, a later Return_WModif does nothing.
    m_rangee_modif = -1;
    m_colonne_modif = -1;
    m_WN->setFocus();
    for (lineAdherent &l : m_list_inscrits)
        if (l.taille() > champ_adherent::coul_case)
            l.met(champ_adherent::coul_case, FOND_CASE);
    // Every cell whose background is neither the entry row's nor the plain one is reset; the entry
    // row keeps its own background.
    for (int r = 0; r < NB_RANGEES; ++r)
        for (int c = 0; c < NB_COLONNES; ++c) {
            CaseGrille cellule = m_grille->cellule(r, c);
            if (cellule.fond != FOND_ENTREE && cellule.fond != FOND_CASE) {
                cellule.fond = FOND_CASE;
                m_grille->met_cellule(r, c, cellule);
            }
        }
}

void Tableur::Return_WModif()
{
    const int rangee = m_rangee_modif;
    const int colonne = m_colonne_modif;
    // No field is open.
    if (rangee < 0 || colonne < 0)
        return;
    const std::optional<int> ligne = ligne_de_rangee(rangee);
    const edition_banque::ResultatModif resultat =
        edition_banque::Return_WModif(m_list_inscrits, ligne, colonne, m_WModif->text(), m_dtDatetime);
    efface_refus_cellule();
    switch (resultat.genre) {
    case edition_banque::ResultatModif::Refus:
        // Refused: the reason is shown with what was typed, and the field is emptied but stays
        // open over the cell.
        montre_refus_cellule(rangee, colonne, true, m_WModif->text());
        m_WModif->clear();
        return;
    case edition_banque::ResultatModif::Doublon:
        // A licence refused stands under its cell, the field open on it.
        if (!resultat.message.isEmpty())
            montre_sous_cellule(rangee, colonne, resultat.message);
        else
            montre_msg_deja_inscrit(resultat.position, rangee, QPoint(4, 24));
        return;
    case edition_banque::ResultatModif::Accepte:
        break;
    }
    // Accepted: the cell shows the value and the field closes.
    m_grille->met_texte(rangee, colonne, resultat.valeur);
    m_WModif->clear();
    m_WModif->hide();
    m_rangee_modif = -1;
    m_colonne_modif = -1;
    m_WN->setFocus();
    if (!ligne)
        return; // the entry row: its line is not in the bank yet
    derouler_grille_adherents(calcul_nrst0());
    // A card-year edit may mark the card "-".
    enregistre_modification(colonne == champ_adherent::TouP || colonne == champ_adherent::Reprise);
}

void Tableur::abandonne_modif()
{
    // The grid's cell was never changed: it shows the stored value again.
    fermer_toutes_frames_modif();
    eteint_WModif();
}

// The message is built from the column and the typed text; `correction` is passed on to
// raison_refus_cellule as given.
void Tableur::montre_refus_cellule(int rangee, int colonne, bool correction, const QString &tapee)
{
    montre_sous_cellule(rangee, colonne, raison_refus_cellule(colonne, correction, tapee));
}

// Only one message stands under a cell at a time: the previous one is removed first, and a blank
// text only removes it.
void Tableur::montre_sous_cellule(int rangee, int colonne, const QString &texte, bool indication)
{
    efface_refus_cellule();
    // The federation warning lies over the rows around the cell: what is
    // said under the cell now takes its place.
    delete m_avertissement.data();
    if (texte.trimmed().isEmpty())
        return;
    m_refus_cellule = new QLabel(this);
    m_refus_cellule->setObjectName(indication ? QStringLiteral("indication_cellule") : QStringLiteral("refus_cellule"));
    m_refus_cellule->setTextFormat(Qt::PlainText);
    m_refus_cellule->setFont(Polices::police(QStringLiteral("arial"), dim_lettre(), true));
    m_refus_cellule->setStyleSheet(
        QStringLiteral("QLabel { %1 border: 1px solid black; }")
            .arg(style_couleurs(indication ? QStringLiteral("darkblue") : QStringLiteral("red"), QStringLiteral("yellow"))));
    // Each line of the text is padded with a space at each end before it is shown.
    QStringList lignes = texte.trimmed().split(QLatin1Char('\n'));
    for (QString &ligne : lignes)
        ligne = QLatin1Char(' ') + ligne + QLatin1Char(' ');
    m_refus_cellule->setText(lignes.join(QLatin1Char('\n')));
    m_refus_cellule->adjustSize();
    // Under the cell, kept inside the window and off the grid's scroll bar.
    const QRect cellule = m_grille->rect_cellule(rangee, colonne);
    QPoint coin = m_grille->mapTo(this, cellule.bottomLeft() + QPoint(0, 2));
    // The right limit is the scroll bar's left edge when m_S is shown, otherwise the window's
    // width, and x is clamped so the label stays inside it.
    const int droite = m_S && m_S->isVisible() ? m_S->geometry().left() : width();
    coin.setX(std::clamp(coin.x(), 0, std::max(0, droite - m_refus_cellule->width())));
    // When the label would pass the window's bottom, it goes above the cell: a cell ending at y
    // 580 in a window 600 high, with a label 40 high, puts the label at the cell's top minus 42.
    if (coin.y() + m_refus_cellule->height() > height())
        coin.setY(m_grille->mapTo(this, cellule.topLeft()).y() - m_refus_cellule->height() - 2);
    m_refus_cellule->move(coin);
    m_refus_cellule->show();
    m_refus_cellule->raise();
}

// Deleting a null pointer does nothing, so this may be called when no message is shown.
void Tableur::efface_refus_cellule() { delete m_refus_cellule.data(); }

// ---- right click ----

void Tableur::Button_3_case_adherent(int rangee, int colonne)
{
    // Only the club, card-year and card-mark cells answer a right click.
    if (colonne != champ_adherent::Nom_Club && colonne != champ_adherent::Reprise && colonne != COLONNE_MARQUE)
        return;
    eteint_WModif();
    fermer_toutes_frames_modif();
    if (colonne == champ_adherent::Nom_Club) {
        const QString club = m_grille->cellule(rangee, colonne).texte.trimmed().toUpper();
        // Only a stored line with a club opens the rename frame; the entry row is left alone.
        if (ligne_de_rangee(rangee) && !club.isEmpty())
            ouvre_frame_modifier_nom_club(club);
        return;
    }
    if (colonne == COLONNE_MARQUE) {
        const std::optional<int> ligne = ligne_de_rangee(rangee);
        // Any mark, "-" included, is cleared. An empty mark or a row with no line changes nothing,
        // so nothing is written.
        if (!ligne || m_list_inscrits.at(*ligne).valeur(champ_adherent::Imprim_licence).isEmpty())
            return;
        m_list_inscrits[*ligne].met(champ_adherent::Imprim_licence, QString());
        m_grille->met_texte(rangee, colonne, QString());
        enregistre_modification(true);
    }
}

// m_club_clique keeps the clicked club for Return_Entry_saisie_nom_club_nouveau. A click on any
// label of the frame closes it; Return in the entry renames.
void Tableur::ouvre_frame_modifier_nom_club(const QString &club)
{
    m_club_clique = club;
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("Frame_modifier_nom_club"));
    cadre->setStyleSheet(QStringLiteral("QFrame#Frame_modifier_nom_club { %1 }").arg(style_couleurs(QString(), couleur_fond())));
    auto *lignes = new QVBoxLayout(cadre);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(0);
    auto *premiere = new QHBoxLayout;
    premiere->setSpacing(0);
    const QFont gras = Polices::police(QStringLiteral("arial"), dim_lettre(), true);
    const auto ferme = [this] { fermer_toutes_frames_modif(); };
    auto *groupe = new QFrame(cadre);
    groupe->setObjectName(QStringLiteral("groupe_nom_club"));
    groupe->setStyleSheet(QStringLiteral("QFrame#groupe_nom_club { border: 1px solid black; %1 }")
                              .arg(style_couleurs(QString(), QStringLiteral("ivory"))));
    auto *boite = new QHBoxLayout(groupe);
    boite->setContentsMargins(1, 1, 1, 1);
    boite->setSpacing(0);
    boite->addWidget(etiquette_cliquable(groupe, QStringLiteral("  Changer le Nom Club  "), gras, QStringLiteral("grey20"),
                                         QStringLiteral("ivory"), QStringLiteral("texte_changer_nom_club"), ferme));
    boite->addWidget(etiquette_cliquable(groupe, club, gras, QStringLiteral("blue"), QStringLiteral("ivory"),
                                         QStringLiteral("texte_club_clique"), ferme));
    QLabel *en = etiquette_cliquable(groupe, QStringLiteral("en"), gras, QStringLiteral("grey20"), QStringLiteral("ivory"),
                                     QStringLiteral("texte_en"), ferme);
    en->setFixedWidth(largeur_caracteres(gras, 4));
    en->setAlignment(Qt::AlignCenter);
    boite->addWidget(en);
    premiere->addWidget(groupe);
    auto *entree = new QLineEdit(cadre);
    entree->setObjectName(QStringLiteral("Entry_saisie_nom_club_nouveau"));
    entree->setFont(gras);
    entree->setFixedWidth(largeur_caracteres(gras, 41));
    entree->setStyleSheet(QStringLiteral("QLineEdit { %1 border: 1px solid black; }")
                              .arg(style_couleurs(QStringLiteral("red"), QStringLiteral("lightblue"))));
    // textEdited is emitted only for what the user types, not for setText, so putting the text in
    // capitals does not start the signal again.
    connect(entree, &QLineEdit::textEdited, entree, [entree](const QString &texte) {
        if (const QString haut = capitales(texte); haut != texte)
            entree->setText(haut);
    });
    connect(entree, &QLineEdit::returnPressed, this, &Tableur::Return_Entry_saisie_nom_club_nouveau);
    premiere->addWidget(entree);
    lignes->addLayout(premiere);
    auto *seconde = new QHBoxLayout;
    const QFont petite = Polices::police(QStringLiteral("arial"), dim_lettre() - 4, true);
    seconde->addWidget(etiquette_cliquable(cadre, QStringLiteral(" Clic pour fermer "), petite, QStringLiteral("red"),
                                           couleur_fond(), QStringLiteral("texte_clic_pour_fermer"), ferme));
    seconde->addStretch(1);
    seconde->addWidget(etiquette_cliquable(cadre, QStringLiteral(" Puis Return "), petite, QStringLiteral("red"),
                                           couleur_fond(), QStringLiteral("texte_puis_return"), ferme));
    lignes->addLayout(seconde);
    cadre->adjustSize();
    // Centred on the screen width, 30 pixels above the grid, and never above the window's top.
    cadre->move((largeur_ecran() - cadre->width()) / 2, std::max(0, m_grille->y() - 30 - cadre->height()));
    cadre->show();
    cadre->raise();
    entree->setFocus();
    m_frame_modifier_nom_club = cadre;
}

void Tableur::Return_Entry_saisie_nom_club_nouveau()
{
    if (!m_frame_modifier_nom_club)
        return;
    // The entry is found by the object name it was given when the frame was built.
    auto *entree = m_frame_modifier_nom_club->findChild<QLineEdit *>(QStringLiteral("Entry_saisie_nom_club_nouveau"));
    const QString nouveau = entree->text();
    // The count of renamed lines is not used. Every line whose club matches changes, and an empty
    // new name empties those clubs.
    edition_banque::renomme_club(m_list_inscrits, m_club_clique, nouveau);
    m_selection.vide();
    fermer_toutes_frames_modif();
    derouler_grille_adherents(calcul_nrst0());
    // Written without the marks flag, as the year editor does.
    enregistre_modification();
}

// ---- column titles ----

void Tableur::Button_1_titre(int colonne)
{
    // Titles of other columns do nothing.
    switch (colonne) {
    case 0:
        Button_1_titre_rang();
        break;
    case champ_adherent::Naissance:
        allume_aide_titre_naissance();
        break;
    case champ_adherent::Nom_Club:
        allume_aide_titre_nom_club();
        break;
    case champ_adherent::Reprise:
        Button_1_titre_reprise_licence();
        break;
    case COLONNE_MARQUE:
        Button_1_figurine_imprimante();
        break;
    default:
        break;
    }
}

void Tableur::Button_1_titre_reprise_licence()
{
    eteint_WModif();
    fermer_toutes_frames_modif();
    eteint_msg_supprimer_inscriptions();
    try {
        // If the setting cannot be read, the error is shown and the editor opens with the year
        // already held.
        m_annee_prise_licence = ReglagesBanque().lecture_annee_licence_courante();
    } catch (const CarreauError &e) {
        montre_erreur(e.message());
    }
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("editeur_annee"));
    cadre->setStyleSheet(QStringLiteral("QFrame#editeur_annee { border: 1px solid black; %1 }")
                             .arg(style_couleurs(QString(), couleur_fond())));
    auto *boite = new QHBoxLayout(cadre);
    boite->setContentsMargins(1, 1, 1, 1);
    boite->setSpacing(0);
    auto *aide = new QPushButton(QStringLiteral(" Aide "), cadre);
    aide->setObjectName(QStringLiteral("bouton_aide_annee"));
    aide->setFont(Polices::police(QStringLiteral("arial"), dim_lettre() - 2, true));
    aide->setCursor(Qt::PointingHandCursor);
    aide->setStyleSheet(QStringLiteral("QPushButton { %1 border: none; padding: 1px 4px; } QPushButton:hover { %2 }")
                            .arg(style_couleurs(QStringLiteral("white"), QStringLiteral("grey55")),
                                 style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey25"))));
    connect(aide, &QPushButton::clicked, this, &Tableur::allume_aide_titre_reprise_licence);
    boite->addWidget(aide);
    const QFont gras = Polices::police(QStringLiteral("arial"), dim_lettre(), true);
    // A click on this label acts as Return in the entry.
    boite->addWidget(etiquette_cliquable(cadre, QStringLiteral("  Année de validité  "), gras, QStringLiteral("grey25"),
                                         QStringLiteral("grey85"), QStringLiteral("texte_annee_validite"),
                                         [this] { Return_entry_annee(); }));
    auto *entree = new QLineEdit(m_annee_prise_licence, cadre);
    entree->setObjectName(QStringLiteral("entry_annee"));
    entree->setFont(gras);
    entree->setAlignment(Qt::AlignCenter);
    entree->setFixedWidth(largeur_caracteres(gras, 6));
    entree->setStyleSheet(QStringLiteral("QLineEdit { %1 border: none; }")
                              .arg(style_couleurs(QStringLiteral("red"), QStringLiteral("lightblue"))));
    connect(entree, &QLineEdit::returnPressed, this, &Tableur::Return_entry_annee);
    boite->addWidget(entree);
    cadre->adjustSize();
    // In the title row, against the bottom-right corner of columns 6 to 10.
    const QRect titres = m_grille->rect_titre(champ_adherent::Nom_Club).united(m_grille->rect_titre(champ_adherent::Reprise));
    // The editor's bottom-right corner meets that of the titles of the club column through the
    // card-year column.
    cadre->move(m_grille->mapTo(this, QPoint(titres.right() + 1 - cadre->width(), titres.bottom() + 1 - cadre->height())));
    cadre->show();
    cadre->raise();
    entree->setFocus();
    entree->selectAll();
    m_editeur_annee = cadre;
}

void Tableur::Return_entry_annee()
{
    if (!m_editeur_annee)
        return;
    auto *entree = m_editeur_annee->findChild<QLineEdit *>(QStringLiteral("entry_annee"));
    const std::optional<QString> annee = edition_banque::annee_reference_admise(entree->text());
    // A 4-character text that is not all digits, such as "12a4", is cleared. A shorter one stays,
    // so typing can go on.
    if (!annee) {
        if (entree->text().trimmed().size() == 4)
            entree->clear();
        return;
    }
    // The same year as before closes the editor without writing the setting or the bank.
    if (*annee == m_annee_prise_licence) {
        // Nothing changes: nothing is written.
        fermer_toutes_frames_modif();
        eteint_WModif();
        return;
    }
    saisie_adherent::verifie_annee_reprise(*annee, m_dtDatetime);
    // If the setting cannot be written, the editor stays open and neither the lines nor the bank
    // change.
    if (!sans_erreur([&annee] { ReglagesBanque().enregistre_annee_reprise(*annee); }))
        return;
    fermer_toutes_frames_modif();
    eteint_WModif();
    m_annee_prise_licence = *annee;
    // The card-year colours of every line follow the new reference year, and the bank is written
    // with them.
    edition_banque::applique_annee_reference(m_list_inscrits, *annee);
    derouler_grille_adherents(calcul_nrst0());
    enregistre_modification();
}

// The panel's top meets the cell's top. By default its left edge is the cell's; with a_droite, its
// right edge meets that of colonne_droite. x never goes below 0.
PanneauClic *Tableur::aide_dans_grille(const QList<LignePanneau> &lignes, int colonne, int rangee, bool a_droite,
                                      int colonne_droite)
{
    auto *page = new PanneauClic(this, lignes, QStringLiteral("ivory"), QStringLiteral("solid"), 1);
    const QRect cellule = m_grille->rect_cellule(rangee, colonne);
    int x = cellule.left();
    if (a_droite)
        x = m_grille->rect_cellule(rangee, colonne_droite).right() + 1 - page->width();
    page->move(m_grille->mapTo(this, QPoint(std::max(0, x), cellule.top())));
    page->show();
    page->raise();
    return page;
}

void Tableur::allume_aide_titre_reprise_licence()
{
    // The field is only hidden here: its row and column stay set.
    if (m_WModif)
        m_WModif->hide();
    // An earlier help panel is removed first, so only one is shown.
    delete m_aide_reprise.data();
    const QFont police = Polices::police(QStringLiteral("arial"), 10, true);
    QList<LignePanneau> lignes{{QStringLiteral("Année de validité (Licence, carte de Membre)"), QStringLiteral("red"), police, 5}};
    for (const char *texte : {
             "",
             " La date Référence est celle masquée par le titre \"Année Carte\"",
             " Pour la démasquer: \"Clic gauche\" sur ce titre. Cette date est modifiable",
             "",
             " La mise à jour de l'année de prise de la carte de membre peut s'effectuer par",
             " un simple \"Clic\" avec le bouton Droite de la souris sur la case de la date à modifier.",
             " La date ainsi obtenue sera celle référenciée sous la case",
             " titre \"Année Carte\" (cliquer celle-ci pour modifier la date de référence",
             "",
             " une case figurant une date en chiffres NOIR correspondra à celle de la date de référence",
             " une case figurant une date en chiffres ORANGE correspondra à celle de la date de référence - 1",
             " une case figurant une date en chiffres ROUGE correspondra à une année ancienne ou à une",
             " année supérieure à la date de référence + 1",
             "",
         })
        lignes.append({QString::fromUtf8(texte), QStringLiteral("darkblue"), police, 5});
    lignes.append({QStringLiteral("Clic pour fermer"), QStringLiteral("red"), police, 5});
    // Row 0, its right edge against the licence column.
    PanneauClic *page = aide_dans_grille(lignes, champ_adherent::Naissance, 0, true, champ_adherent::Licence);
    page->setObjectName(QStringLiteral("aide_reprise_licence"));
    // Closing the help closes the editor too.
    connect(page, &PanneauClic::fermeture, this, [this] { ferme_cadre(m_editeur_annee); });
    m_aide_reprise = page;
}

void Tableur::allume_aide_titre_naissance()
{
    eteint_WModif();
    fermer_toutes_frames_modif();
    const QFont police = Polices::police(QStringLiteral("arial"), 8, true);
    QList<LignePanneau> lignes{
        {QStringLiteral("Naissance"), QStringLiteral("red"), police, 5},
        {QStringLiteral("  _ La date de naissance peut être rédigée selon la forme"), QStringLiteral("darkblue"), police, 5},
        {QStringLiteral("    JJMMAAAA   ou   JJ/MM/AAAA   ou   JJ-MM-AAAA"), QStringLiteral("darkblue"), police, 5},
        {QStringLiteral(" _ Clic pour fermer"), QStringLiteral("red"), police, 5}};
    // Kept in m_aide_titre, which the club-name help also uses.
    m_aide_titre = aide_dans_grille(lignes, champ_adherent::Naissance, 0, false);
    m_aide_titre->setObjectName(QStringLiteral("aide_titre_naissance"));
}

void Tableur::allume_aide_titre_nom_club()
{
    eteint_WModif();
    fermer_toutes_frames_modif();
    const QFont police = Polices::police(QStringLiteral("arial"), 8, true);
    QList<LignePanneau> lignes{{QStringLiteral("Nom Club"), QStringLiteral("red"), police, 5}};
    for (const char *texte : {
             "  _ Le nom du Club n'est pas obligatoirement celui qui est reconnu par l'association des numéros",
             "        de comité et de club. Pour que cette reconnaissance ait lieu (pour raison d'interprétation",
             "        avec la FFPJP), il convient de cliquer avec le bouton Doit de la souris sur le nom du club",
             "        dans la liste.",
             "        La suite est intuitive. La saisie doit se terminer avec la touche \"Entrée\"",
             "",
             "        Exemple: 084 0042 « PETANQUE CLUB DE LA VALLEE » peut s'écrire « PC VALLEE »",
             "        qui est votre logo (que vous avez choisi.)",
             "",
         })
        lignes.append({QString::fromUtf8(texte), QStringLiteral("darkblue"), police, 5});
    lignes.append({QStringLiteral("Clic pour fermer"), QStringLiteral("red"), police, 5});
    // The club-name help is placed at the sex column, its left edge against it.
    m_aide_titre = aide_dans_grille(lignes, champ_adherent::Sexe, 0, false);
    m_aide_titre->setObjectName(QStringLiteral("aide_titre_nom_club"));
}
