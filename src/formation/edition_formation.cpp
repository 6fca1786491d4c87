// The formation window's name editing: a name changed or put into a free
// place, two names swapped, one player added to the doublette of a drawn
// rotating mêlée. The rules live in modification_composition; this file
// holds the cells' clicks and hovering, the name-entry field and "INVERSER".
#include "formation/_FORMATION_MELEES.h"

#include "common/Couleurs.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"
#include "formation/joueurs_melee.h"
#include "registrations/fichiers_inscriptions.h"
#include "stores/definitions_concours.h"
#include "stores/reprise_concours.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace mc = modification_composition;
using Polices::arial;

namespace {

// The window mode of a late addition, the only mode in which a drawn rotating mêlée can be
// changed.
const QString APRES_COUP = QStringLiteral("apres_coup");
const QString CONSULTATION = QStringLiteral("consultation");
const QString ROSE = QStringLiteral("pink");

QString style_inverser(const QString &fg, const QString &bg)
{
    return QStringLiteral("QPushButton { %1 border: 2px raised; padding: 2px; }").arg(style_couleurs(fg, bg));
}

// Maps a modification-type code to its caption: "1" name change, "2" swap, "3" addition to a
// doublette. Any other code, such as "0", gives "Sans modification".
QString caption_type(const QString &type)
{
    if (type == QLatin1String("1"))
        return QStringLiteral("Modification ou Ajout Nom");
    if (type == QLatin1String("2"))
        return QStringLiteral("Inversion de 2 noms");
    if (type == QLatin1String("3"))
        return QStringLiteral("Adjonction d'un seul nom\n à une UNIQUE Doublette");
    return QStringLiteral("Sans modification");
}

} // namespace

void Formations_affichee::creation_saisie_et_inverser()
{
    m_saisie = new QLineEdit(m_feuille);
    m_saisie->setObjectName(QStringLiteral("WModif"));
    m_saisie->setFont(arial(m_lettre));
    m_saisie->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_saisie->setStyleSheet(QStringLiteral("QLineEdit { %1 border: 1px solid black; }")
                                .arg(style_couleurs(QStringLiteral("grey30"), QStringLiteral("orange"))));
    m_saisie->hide();
    // Each text typed by the user passes through mc::frappe. It is replaced only when cleaning
    // changes it, because setText moves the cursor to the end.
    connect(m_saisie, &QLineEdit::textEdited, this, [this](const QString &texte) {
        const QString propre = mc::frappe(texte);
        if (propre != texte)
            m_saisie->setText(propre);
    });
    connect(m_saisie, &QLineEdit::returnPressed, this, &Formations_affichee::Return_WModif);

    // The INVERSER button is made only with no mode or "sans_fermer_inscriptions"; reinit_modif
    // tests for it before use.
    if (m_a.mode != QLatin1String("") && m_a.mode != QLatin1String("sans_fermer_inscriptions"))
        return;
    m_inverser = new QPushButton(QStringLiteral("INVERSER"), m_feuille);
    m_inverser->setObjectName(QStringLiteral("bouton_inverser"));
    m_inverser->setFont(m_bouton_suite->font());
    m_inverser->setFixedWidth(m_bouton_suite->width());
    m_inverser->setStyleSheet(style_inverser(QStringLiteral("ivory"), ROSE));
    m_inverser->installEventFilter(this);
    connect(m_inverser, &QPushButton::clicked, this, &Formations_affichee::Inverser);
    // It spans row 0 across the team column and every name column, centred over the grid.
    static_cast<QGridLayout *>(m_feuille->layout())->addWidget(m_inverser, 0, 0, 1, m_nb_colonnes + 1, Qt::AlignHCenter);
    // It stays hidden until two places are selected, when it replaces the continue button.
    m_inverser->hide();
}

void Formations_affichee::survol_inverser(bool entre)
{
    m_inverser->setStyleSheet(entre ? style_inverser(QStringLiteral("yellow"), QStringLiteral("lightgreen"))
                                    : style_inverser(QStringLiteral("ivory"), ROSE));
    m_inverser->setCursor(entre ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Consultation never allows editing. A rotating mêlée allows it only in the late mode; a simple
// mêlée allows it in every other mode.
bool Formations_affichee::cellules_actives() const
{
    if (m_a.mode == CONSULTATION)
        return false;
    return !m_tournante || m_a.mode == APRES_COUP;
}

// A late addition to a rotating mêlée, the only case where modification type "3" applies.
bool Formations_affichee::ajout_MT() const { return m_tournante && m_a.mode == APRES_COUP; }

// Returns {-1, -1} when the object is not a QLabel or is not one of the grid's cells.
std::pair<int, int> Formations_affichee::place_de(QObject *cellule) const
{
    auto *label = qobject_cast<QLabel *>(cellule);
    for (int r = 0; label && r < m_cases.size(); ++r) {
        const int c = int(m_cases.at(r).indexOf(label));
        if (c >= 0)
            return {r, c};
    }
    return {-1, -1};
}

bool Formations_affichee::cellule_avec_main(int rangee, int colonne) const
{
    // The grid is scrolled: visible row `rangee` shows team m_premier + rangee. Column 0 holds the
    // team number and is never editable.
    const int i = m_premier + rangee;
    if (i >= equipes_affichees().size() || colonne < 1)
        return false;
    // A late rotating addition can go only into the third name place on the first round: an empty
    // cell, or the cell of the row that already holds the added player.
    if (ajout_MT()) {
        if (colonne != 3 || m_tour != 1)
            return false;
        const QString texte = m_cases.at(rangee).at(colonne)->text().trimmed();
        return texte.isEmpty() || (i == m_rangee_ajout && texte == m_ajout.nom);
    }
    // In every other case, any name place of an existing team is editable once a modification type
    // other than "0" is chosen.
    return m_type_modif != QLatin1String("0");
}

mc::Contexte Formations_affichee::contexte_modification() const
{
    return {m_a.path_concours, m_a.datac_total,
            definitions_concours::texte(m_definitions, definitions_concours::cle::ref_au_tirage)};
}

// Reading the active bank name may throw; the warning is logged and the entry goes on with no
// bank.
identite_inscrite::BanquesDuNom Formations_affichee::banques_du_nom() const
{
    // A reference bank that cannot be read gives no player of a bank: the
    // name typed stands alone.
    QString banque = fichiers_inscriptions::AUCUNE;
    try {
        banque = fichiers_inscriptions::lecture_nom_banque_active(m_a.path_concours);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
    }
    return {&m_banques, banque};
}

// Returns false only when nothing was written, in which case the caller keeps its lists as they
// were.
bool Formations_affichee::enregistre_modification(const mc::Modification &m)
{
    try {
        // An unfinished write is caught before the general case so that it only warns and still
        // returns true.
        mc::enregistre(m_a.path_concours, m);
    } catch (const reprise_concours::EcritureInachevee &e) {
        // The rows hold the change: the window keeps it too.
        signale(e.message());
    } catch (const CarreauError &e) {
        signale(QStringLiteral("%1\nRien n'a été modifié.").arg(e.message()));
        return false;
    }
    return true;
}

// ---- clicks and hovering ----

void Formations_affichee::Button_1_caseF(int rangee, int colonne)
{
    // The click is ignored outside the m_NBL visible rows and the name columns, or when the cells
    // are inactive.
    if (!cellules_actives() || rangee < 0 || rangee >= m_NBL || colonne < 0 || colonne >= m_nb_colonnes)
        return;
    if (m_recherche)
        m_recherche->hide();
    const int i = m_premier + rangee;
    // In a late rotating addition the type is forced to "3". The field opens empty on an empty
    // cell, or holds the added player's name and type on that player's cell. Any other click
    // closes it.
    if (ajout_MT()) {
        m_type_modif = QStringLiteral("3");
        if (colonne == 3 && m_tour == 1 && i < equipes_affichees().size() && cellule_avec_main(rangee, colonne)) {
            const QString texte = m_cases.at(rangee).at(colonne)->text().trimmed();
            ouvre_saisie(rangee, colonne, texte.isEmpty() ? QString() : mc::texte_pour_saisie(m_ajout.nom, m_ajout.couleur));
        } else {
            ferme_saisie();
        }
        return;
    }
    // With no type chosen, a two-second hint explains where modifications are chosen.
    if (m_type_modif == QLatin1String("0")) {
        auto *indice = message_transitoire(this,
                                           QStringLiteral("POUR MODIFIER VOIR \"Aide\" dans\n"
                                                          "la barre \"Modifications\" des menus"),
                                           QStringLiteral("blue"), QStringLiteral("grey75"), arial(m_lettre + 6),
                                           QPoint(0, 0), 2000);
        indice->setObjectName(QStringLiteral("indice_modifications"));
        indice->setAlignment(Qt::AlignCenter);
        // It covers the whole title, which would otherwise show on its sides.
        if (auto *titre = findChild<QLabel *>(QStringLiteral("titre_formation")))
            indice->setMinimumSize(titre->size());
        indice->adjustSize();
        // The hint is centred horizontally over the title, once its size is known from adjustSize.
        if (auto *titre = findChild<QLabel *>(QStringLiteral("titre_formation")))
            indice->move(titre->mapTo(this, QPoint(0, 0)) + QPoint((titre->width() - indice->width()) / 2, 0));
        return;
    }
    // A click on a cell that cannot be edited closes an open entry.
    if (!cellule_avec_main(rangee, colonne)) {
        ferme_saisie();
        return;
    }
    if (m_type_modif == QLatin1String("1")) {
        const lineFormation &e = equipes_affichees().at(i);
        const QString nom = e.value(colonne).trimmed();
        // The field starts with the current name joined to its type from field colonne + 6, or
        // empty for a free place.
        ouvre_saisie(rangee, colonne, nom.isEmpty() ? QString() : mc::texte_pour_saisie(nom, e.value(colonne + 6)));
    } else if (m_type_modif == QLatin1String("2")) {
        selection_inversion(i, colonne);
    } else {
        ferme_saisie();
    }
}

void Formations_affichee::Enter_caseF(int rangee, int colonne)
{
    // Hovering only changes the cursor, and the warning in late rotating additions.
    if (!cellules_actives() || rangee < 0)
        return;
    QLabel *cellule = m_cases.at(rangee).at(colonne);
    if (ajout_MT()) {
        const bool equipe = m_premier + rangee < equipes_affichees().size();
        const bool vide = cellule->text().trimmed().isEmpty();
        // The warning is shown only on an empty third place of an existing team on the first
        // round, the place where a player can be added; any other cell removes it.
        if (colonne == 3 && equipe && vide && m_tour == 1)
            affiche_avertissement_redondence(cellule);
        else
            efface_avertissement();
        cellule->setCursor(cellule_avec_main(rangee, colonne) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    cellule->setCursor(cellule_avec_main(rangee, colonne) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void Formations_affichee::affiche_avertissement_redondence(QLabel *cellule)
{
    // Any earlier warning is removed first, so at most one is shown.
    efface_avertissement();
    const QString texte = QStringLiteral("\n Les redondences de la formation d'une équipe \n"
                                         " n'existant pas (contrairement aux rencontres) \n"
                                         " Il conviendra de vérifier aux parties suivantes \n"
                                         " une redondence éventuelle. A vous d'accepter ... ");
    m_avertissement = etiquette(this, texte, arial(m_lettre), QStringLiteral("yellow"), QStringLiteral("blue"),
                                QStringLiteral("avertissement_redondence"));
    m_avertissement->setAlignment(Qt::AlignCenter);
    m_avertissement->setStyleSheet(m_avertissement->styleSheet() + QStringLiteral(" border: 1px solid black;"));
    m_avertissement->adjustSize();
    // The warning is centred 2 pixels below the hovered cell.
    const QPoint bas = cellule->mapTo(this, QPoint(cellule->width() / 2, cellule->height() + 2));
    m_avertissement->move(bas.x() - m_avertissement->width() / 2, bas.y());
    m_avertissement->installEventFilter(this);
    m_avertissement->show();
    m_avertissement->raise();
}

void Formations_affichee::efface_avertissement()
{
    if (m_avertissement)
        m_avertissement->deleteLater();
    // The pointer is cleared at once, so a second call before deletion does not delete the label
    // twice.
    m_avertissement = nullptr;
}

// ---- the name-entry field ----

void Formations_affichee::ouvre_saisie(int rangee, int colonne, const QString &texte)
{
    QLabel *cellule = m_cases.at(rangee).at(colonne);
    // The row and column are remembered for Return_WModif; -1 marks a closed field.
    m_saisie_rangee = rangee;
    m_saisie_colonne = colonne;
    m_saisie->setText(texte);
    // The field takes the cell's geometry, so it lies exactly over the cell.
    m_saisie->setGeometry(cellule->geometry());
    m_saisie->show();
    m_saisie->raise();
    m_saisie->setFocus();
}

void Formations_affichee::ferme_saisie()
{
    // This can be called before the field is created.
    if (!m_saisie)
        return;
    m_saisie->clear();
    m_saisie->hide();
    m_saisie_rangee = m_saisie_colonne = -1;
}

void Formations_affichee::Return_WModif()
{
    // Return is ignored unless a field is open on a place. Type "2" never opens the field, so only
    // types "1" and "3" are handled.
    if (!m_saisie || !m_saisie->isVisible() || m_saisie_rangee < 0)
        return;
    if (m_type_modif == QLatin1String("1"))
        Return_WModif_type1();
    else if (m_type_modif == QLatin1String("3"))
        Return_WModif_type3();
}

void Formations_affichee::refuse_saisie(const QString &message)
{
    // The refusal shows for two seconds near the field, which stays open for another try.
    auto *msg = message_transitoire(this, message, QStringLiteral("ivory"), QStringLiteral("grey5"), arial(m_lettre),
                                    m_saisie->mapTo(this, QPoint(2, 22)), 2000);
    msg->setObjectName(QStringLiteral("message_deja_present"));
}

void Formations_affichee::Return_WModif_type1()
{
    const mc::NomSaisi saisi = mc::lecture_saisie(m_saisie->text());
    const mc::Place place{m_premier + m_saisie_rangee, m_saisie_colonne};
    const QString actuel = m_cases.at(m_saisie_rangee).at(m_saisie_colonne)->text().toUpper().trimmed();
    // An empty entry, or one equal to the shown name in upper case, closes the field without
    // writing.
    if (saisi.nom.isEmpty() || saisi.nom == actuel) {
        ferme_saisie();
        return;
    }
    const mc::Modification m = mc::change_nom(contexte_modification(), m_a.list_formations, place, saisi, banques_du_nom());
    // The change is computed first, then checked. m_nb_colonnes − 1 is the number of names per
    // team, since the grid's first column holds the team number.
    if (const QString refus = mc::refus_saisie(m_a.list_formations, m_nb_colonnes - 1, m_saisie->text(), place, m);
        !refus.isEmpty()) {
        refuse_saisie(refus);
        return;
    }
    // A change that alters nothing is not recorded.
    if (m.vide) {
        ferme_saisie();
        return;
    }
    // Only after a successful record are the window's lists replaced. Registrations are replaced
    // only when the window holds some.
    if (!enregistre_modification(m))
        return;
    m_a.list_formations = m.equipes;
    m_a.datac_total = m.parties;
    if (!m_a.list_inscriptions.isEmpty())
        m_a.list_inscriptions = m.inscriptions;
    ferme_saisie();
    // The grid is redrawn from the same first row, so the view does not jump.
    derouler_grille_formations(m_premier);
}

void Formations_affichee::Return_WModif_type3()
{
    const mc::NomSaisi saisi = mc::lecture_saisie(m_saisie->text());
    const int i = m_premier + m_saisie_rangee;
    // The name and type go into fields 3 and 9 of this team in every round that has it. Short
    // lines are first padded with empty fields to NB_CHAMPS.
    const auto place_dans_tours = [this](int equipe, const mc::NomSaisi &s) {
        for (formation &tour : m_a.tours)
            if (equipe < tour.size()) {
                while (tour[equipe].size() < champ_formation::NB_CHAMPS)
                    tour[equipe].append(QString(""));
                tour[equipe][3] = s.nom;
                tour[equipe][3 + 6] = s.couleur;
            }
    };
    if (saisi.nom.isEmpty()) {
        // The name is withdrawn from every round: nothing is added at the hand-over.
        if (m_rangee_ajout >= 0)
            place_dans_tours(m_rangee_ajout, {QString(""), couleur_joueur::NEUTRE});
        m_ajout = {};
        m_rangee_ajout = -1;
        ferme_saisie();
        derouler_grille_formations(m_premier);
        return;
    }
    if (saisi.nom == m_cases.at(m_saisie_rangee).at(m_saisie_colonne)->text().toUpper().trimmed()) {
        ferme_saisie();
        return;
    }
    // A name already in the formation leaves the field open for another entry.
    if (mc::voir_si_figure_deja(equipes_affichees(), m_nb_colonnes - 1, m_saisie->text(), {i, 3}))
        return;
    const QString deja = i == m_rangee_ajout ? m_ajout.nom : QString();
    // The name already added to this team is passed along with the team index, so that player is
    // not held against the team.
    if (!mc::peut_ajouter_MT(m_a.tours, i, deja)) {
        signale(QStringLiteral("L'équipe %1 n'est pas une doublette à chaque partie : le joueur n'y est pas ajouté.")
                    .arg(equipes_affichees().at(i).value(champ_formation::numero)));
        ferme_saisie();
        return;
    }
    // One player only: one added before to another team leaves it.
    if (m_rangee_ajout >= 0 && m_rangee_ajout != i)
        place_dans_tours(m_rangee_ajout, {QString(""), couleur_joueur::NEUTRE});
    place_dans_tours(i, saisi);
    m_ajout = saisi;
    m_rangee_ajout = i;
    ferme_saisie();
    derouler_grille_formations(m_premier);
}

// ---- the swap ----

void Formations_affichee::selection_inversion(int equipe, int colonne)
{
    // Clicking a team's highlighted place again clears it and puts the continue button back.
    if (m_rose.value(equipe, -1) == colonne) {
        m_selection.removeAll(mc::Place{equipe, colonne});
        m_rose.remove(equipe);
        m_inverser->hide();
        m_bouton_suite->show();
        derouler_grille_formations(m_premier);
        return;
    }
    // Once two places are chosen, further clicks wait for INVERSER or for a repeat click that
    // clears a place.
    if (m_selection.size() >= 2)
        return;
    // A second place in the same team replaces the first, so the two places of a swap are always
    // in different teams.
    if (m_selection.size() == 1 && m_selection.first().equipe == equipe) {
        m_selection.clear();
        m_rose.remove(equipe);
    }
    m_selection.append({equipe, colonne});
    m_rose.insert(equipe, colonne);
    if (m_selection.size() == 2) {
        m_bouton_suite->hide();
        m_inverser->show();
    }
    derouler_grille_formations(m_premier);
}

void Formations_affichee::Inverser()
{
    if (m_selection.size() != 2)
        return;
    const mc::Modification m =
        mc::inverse_noms(contexte_modification(), m_a.list_formations, m_selection.at(0), m_selection.at(1));
    // When nothing changes or nothing is written, the selection stays for another try.
    if (m.vide || !enregistre_modification(m))
        return;
    m_a.list_formations = m.equipes;
    m_a.datac_total = m.parties;
    m_selection.clear();
    m_rose.clear();
    if (m_caption_modif)
        m_caption_modif->setText(caption_type(QStringLiteral("0")));
    m_inverser->hide();
    m_bouton_suite->show();
    // The grid is redrawn after a pause, while the pink highlights are already cleared.
    QTimer::singleShot(Pause::duree(1000), this, [this] { derouler_grille_formations(m_premier); });
}

void Formations_affichee::reinit_modif()
{
    m_selection.clear();
    m_rose.clear();
    // The button exists only in the modes where the swap is offered.
    if (m_inverser) {
        m_inverser->hide();
        m_bouton_suite->show();
    }
    derouler_grille_formations(m_premier);
}

void Formations_affichee::Modifications(const QString &type)
{
    // Changing type closes any open name entry and clears a pending swap selection.
    ferme_saisie();
    m_type_modif = type;
    if (m_caption_modif)
        m_caption_modif->setText(caption_type(type));
    reinit_modif();
}
