/*
 * Builds and drives a panel that replaces the names of one team. It has an AVANT row and an APRÈS
 * row of cells, a line edit laid over the APRÈS cell being changed, and a table of name-index
 * candidates with its own scroll bar. montre_equipe loads a team and resets all picks. A click on
 * an APRÈS cell selects it, typing fills m_candidats, and a candidate click or Return writes the
 * APRÈS cell after a dictionary check. m_case (-1 for none) and m_choix carry this state, and the
 * getters recompute changement_nom::valide from it after VALIDER emits validation.
 */
#include "games/panneau_changement_nom.h"

#include "banks/index_noms.h"
#include "banks/recherche_joueur.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"
#include "games/changement_nom.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The table always has this many rows, but affiche_candidats fills only the first
// changement_nom::NB_CANDIDATS of them; later rows stay blank.
constexpr int NB_LIGNES_TABLE = 9;
// Width in characters of each candidate field, in field order; each cell gets that width plus 4
// pixels.
const int LARGEURS_TABLE[changement_nom::NB_CHAMPS_CANDIDAT] = {25, 9, 1, 1, 30, 8, 4, 4, 4};

// A cell's colours (its style sheet holds them).
void peint(QLabel *l, const QString &texte, const QString &fond) { l->setStyleSheet(style_couleurs(texte, fond)); }

} // namespace

PanneauChangementNom::PanneauChangementNom(QWidget *parent, const QString &banque, int nb_joueurs, const QCborMap &dico,
                                           int dim_lettre, const QString &couleur_feuille)
    : QFrame(parent)
    , m_banque(banque)
    , m_nb_joueurs(std::clamp(nb_joueurs, 1, 4))
    , m_dico(dico)
    , m_dim_lettre(dim_lettre)
{
    setObjectName(QStringLiteral("frame_change_nom"));
    setStyleSheet(QStringLiteral("#frame_change_nom { %1 }").arg(style_couleurs(QString(), couleur_feuille)));
    // Only a local or federal bank gets a name index; otherwise m_index stays null and the
    // candidate search receives a null index.
    if (banque == changement_nom::LOCALE || banque == changement_nom::FEDERALE)
        m_index = std::make_shared<IndexNoms>(banque);
    m_recherche = std::make_unique<RechercheJoueur>();
    // The federal index in memory once, when it is the one offered.
    m_banques = banque == changement_nom::FEDERALE
        ? std::make_unique<identite_inscrite::BanquesDuDossier>(*m_recherche, m_index)
        : std::make_unique<identite_inscrite::BanquesDuDossier>(*m_recherche);
    // One empty pick per player, so m_choix[k] is valid for every cell index k.
    m_choix = QList<QStringList>(m_nb_joueurs);

    auto *pile = new QVBoxLayout(this);
    pile->setContentsMargins(10, 6, 10, 6);
    pile->addWidget(etiquette(this, QStringLiteral("Changement de Nom (modifier une case Nom dans la zone APRÈS)"),
                              Polices::arial(dim_lettre - 4), QStringLiteral("grey15"), couleur_feuille),
                    0, Qt::AlignHCenter);
    auto *cadre = new QFrame(this);
    m_cadre = cadre;
    cadre->setObjectName(QStringLiteral("cadre_change_nom"));
    cadre->setStyleSheet(QStringLiteral("#cadre_change_nom { %1 border: 3px solid black; }")
                             .arg(style_couleurs(QString(), QStringLiteral("grey85"))));
    pile->addWidget(cadre, 0, Qt::AlignHCenter);
    pile->addStretch(1);
    auto *g = new QGridLayout(cadre);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(2);
    // The team number plus at least two columns, because a one-player team puts its filler in
    // column 2. For example, 1 player gives 3 columns and 4 players give 5.
    const int nb_colonnes = 1 + std::max(m_nb_joueurs, 2);

    m_fermer = new QPushButton(QStringLiteral(" FERMER "), cadre);
    m_fermer->setObjectName(QStringLiteral("bouton_fermer_change_nom"));
    m_fermer->setFont(Polices::arial(dim_lettre - 4));
    m_fermer->setCursor(Qt::PointingHandCursor);
    m_fermer->setStyleSheet(QStringLiteral("QPushButton { %1 border: 2px inset grey; padding: 2px 6px; }"
                                           "QPushButton:hover { %2 }")
                                .arg(style_couleurs(QStringLiteral("grey85"), QStringLiteral("grey30")),
                                     style_couleurs(QStringLiteral("black"), QStringLiteral("ivory"))));
    // FERMER goes in row 0, last column. The rows below are: 1 to 3 for AVANT, 4 as a spacer, 5 to
    // 7 for APRÈS, 8 for VALIDER and 9 for the table.
    g->addWidget(m_fermer, 0, nb_colonnes - 1, Qt::AlignRight);
    connect(m_fermer, &QPushButton::clicked, this, &PanneauChangementNom::fermeture);

    const QFont police_rangee = Polices::arial(dim_lettre - 2);
    const QFont police_titres = Polices::arial(dim_lettre - 6, false);
    const QFont police_cases = Polices::arial(dim_lettre - 4, false);
    // Each column's title stands over its cell, as wide and aligned as the
    // cell's text: the team number centred, the names from the left.
    const auto titres = [&](int ligne, const QString &nom) {
        const QStringList textes = {QStringLiteral("Eq"), QStringLiteral("Nom1"), QStringLiteral("Nom2"),
                                    QStringLiteral(" Nom3"), QStringLiteral("Nom4")};
        for (int k = 0; k <= m_nb_joueurs; ++k) {
            QLabel *t = etiquette(cadre, textes.at(k), police_titres, QStringLiteral("black"), QStringLiteral("grey85"),
                                  QStringLiteral("titre_%1_%2").arg(nom).arg(k));
            // The same widths as the cells of rangee (3 characters for the number, 26 per name),
            // so each title lines up over its cell.
            t->setFixedWidth(largeur_caracteres(police_cases, k == 0 ? 3 : 26));
            t->setAlignment(k == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            g->addWidget(t, ligne, k, Qt::AlignLeft);
        }
    };
    const auto rangee = [&](int ligne, const QString &nom) {
        QList<QLabel *> cases;
        for (int k = 0; k <= m_nb_joueurs; ++k) {
            QLabel *c = etiquette(cadre, QString(), police_cases, QStringLiteral("black"), QStringLiteral("ivory"),
                                  QStringLiteral("%1_%2").arg(nom).arg(k));
            c->setFixedWidth(largeur_caracteres(police_cases, k == 0 ? 3 : 26));
            c->setAlignment(k == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            c->setMinimumHeight(QFontMetrics(police_cases).height() + 6);
            g->addWidget(c, ligne, k, Qt::AlignLeft);
            cases.append(c);
        }
        // A one-player team gets a filler that is no name cell.
        if (m_nb_joueurs == 1) {
            QLabel *bouche = etiquette(cadre, QString(), police_cases, QStringLiteral("black"), QStringLiteral("grey75"));
            bouche->setFixedWidth(largeur_caracteres(police_cases, 55));
            g->addWidget(bouche, ligne, 2);
        }
        return cases;
    };
    g->addWidget(etiquette(cadre, QStringLiteral("AVANT"), police_rangee, QStringLiteral("grey5"), QStringLiteral("grey85")),
                 1, 0, 1, nb_colonnes);
    titres(2, QStringLiteral("avant"));
    m_avant = rangee(3, QStringLiteral("avant"));
    g->setRowMinimumHeight(4, 10);
    g->addWidget(etiquette(cadre, QStringLiteral("APRÈS"), police_rangee, QStringLiteral("grey5"), QStringLiteral("grey85")),
                 5, 0, 1, nb_colonnes);
    titres(6, QStringLiteral("apres"));
    m_apres = rangee(7, QStringLiteral("apres"));
    // Starts at 1 so that the team-number cell never opens the input field; a press on a name cell
    // reaches choisit_case through eventFilter.
    for (int k = 1; k < m_apres.size(); ++k)
        m_apres.at(k)->installEventFilter(this);

    m_valider = new QPushButton(QStringLiteral(" VALIDER "), cadre);
    m_valider->setObjectName(QStringLiteral("bouton_valider_change_nom"));
    m_valider->setFont(Polices::arial(dim_lettre - 4));
    m_valider->setMinimumWidth(largeur_caracteres(m_valider->font(), 8));
    m_valider->setCursor(Qt::PointingHandCursor);
    m_valider->setStyleSheet(QStringLiteral("QPushButton { %1 border: 1px solid black; padding: 2px 6px; }"
                                            "QPushButton:hover { %2 }")
                                 .arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("green")),
                                      style_couleurs(QStringLiteral("black"), QStringLiteral("lightgreen"))));
    g->addWidget(m_valider, 8, 0, 1, nb_colonnes, Qt::AlignHCenter);
    connect(m_valider, &QPushButton::clicked, this, &PanneauChangementNom::valide);

    // The candidates: 9 rows of 9 cells, only the name cell reacts.
    auto *table = new QFrame(cadre);
    table->setObjectName(QStringLiteral("tableau_candidats"));
    table->setStyleSheet(QStringLiteral("#tableau_candidats { %1 border: 1px ridge grey; }")
                             .arg(style_couleurs(QString(), QStringLiteral("grey60"))));
    auto *gt = new QGridLayout(table);
    gt->setContentsMargins(1, 1, 1, 1);
    gt->setSpacing(1);
    const QFont police_table = Polices::police(QStringLiteral("vrinda"), dim_lettre - 4, true);
    for (int r = 0; r < NB_LIGNES_TABLE; ++r) {
        QList<QLabel *> ligne;
        for (int c = 0; c < changement_nom::NB_CHAMPS_CANDIDAT; ++c) {
            QLabel *l = etiquette(table, QString(), police_table, QStringLiteral("grey15"), QStringLiteral("grey98"),
                                  QStringLiteral("candidat_%1_%2").arg(r).arg(c));
            l->setFixedWidth(largeur_caracteres(police_table, LARGEURS_TABLE[c]) + 4);
            l->setAlignment(c == 0 || c == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            gt->addWidget(l, r, c);
            ligne.append(l);
        }
        // The name cell reacts to the pointer; every cell passes the wheel on.
        for (QLabel *l : ligne)
            l->installEventFilter(this);
        m_table.append(ligne);
    }
    // Filtering the table frame itself lets the wheel scroll even over the gaps between cells.
    table->installEventFilter(this);
    m_barre_candidats = new QScrollBar(Qt::Vertical, table);
    m_barre_candidats->setObjectName(QStringLiteral("barre_candidats"));
    // An empty range until remplit_candidats sets one, so the bar cannot move over an empty table.
    m_barre_candidats->setRange(0, 0);
    gt->addWidget(m_barre_candidats, 0, changement_nom::NB_CHAMPS_CANDIDAT, NB_LIGNES_TABLE, 1);
    connect(m_barre_candidats, &QScrollBar::valueChanged, this, [this](int v) {
        // The bar's value is the index of the candidate shown in the table's first row.
        m_debut = v;
        affiche_candidats();
    });
    g->addWidget(table, 9, 0, 1, nb_colonnes, Qt::AlignHCenter);

    m_entree = new QLineEdit(cadre);
    m_entree->setObjectName(QStringLiteral("entry_remplace_nom"));
    m_entree->setFont(police_cases);
    m_entree->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(style_couleurs(QStringLiteral("blue"), QStringLiteral("lightblue"))));
    // Hidden until choisit_case places it over an APRÈS cell.
    m_entree->hide();
    // textEdited is not emitted by setText, so saisie can rewrite the field without calling itself
    // again.
    connect(m_entree, &QLineEdit::textEdited, this, &PanneauChangementNom::saisie);
    connect(m_entree, &QLineEdit::returnPressed, this, &PanneauChangementNom::Return_Entry_remplace_nom);
}

PanneauChangementNom::~PanneauChangementNom() = default;

QRect PanneauChangementNom::zone_rangees() const
{
    // Activating the layout first makes the geometries current, even before the panel has been
    // shown.
    if (QLayout *l = layout())
        l->activate();
    const QPoint haut = m_cadre->mapTo(this, QPoint(0, 0));
    // The zone ends at the bottom edge of VALIDER, so the candidate table is outside it.
    const int bas = m_valider->mapTo(this, QPoint(0, m_valider->height())).y();
    return QRect(haut.x(), haut.y(), m_cadre->width(), bas - haut.y());
}

QList<QRect> PanneauChangementNom::zones_cliquables() const
{
    const QRect rangees = zone_rangees();
    const auto dans_le_panneau = [this](const QWidget *w) { return QRect(w->mapTo(this, QPoint(0, 0)), w->size()); };
    QRect noms;
    for (const QList<QLabel *> &ligne : m_table)
        noms |= dans_le_panneau(ligne.first());
    return {rangees, noms, dans_le_panneau(m_barre_candidats)};
}

// QList::value returns nullptr for an r or c out of range instead of failing.
QLabel *PanneauChangementNom::case_candidat(int r, int c) const { return m_table.value(r).value(c); }

void PanneauChangementNom::montre_equipe(const QString &numEq, const QStringList &noms, const QStringList &inscription,
                                         int position)
{
    m_numEq = numEq.trimmed();
    m_inscription_lue = inscription;
    m_noms_avant.clear();
    m_choix = QList<QStringList>(m_nb_joueurs);
    for (int k = 0; k < m_nb_joueurs; ++k)
        m_noms_avant.append(noms.value(k).trimmed());
    // Both rows start with the same names, so change_en_attente is false until an APRÈS cell
    // changes.
    for (QList<QLabel *> *rangee : {&m_avant, &m_apres}) {
        rangee->at(0)->setText(m_numEq);
        for (int k = 0; k < m_nb_joueurs; ++k) {
            rangee->at(1 + k)->setText(m_noms_avant.at(k));
            peint(rangee->at(1 + k), QStringLiteral("black"), QStringLiteral("ivory"));
        }
    }
    raz_candidats();
    retire_entree();
    // A position outside 0..m_nb_joueurs-1 leaves the input field hidden.
    if (position >= 0 && position < m_nb_joueurs)
        choisit_case(position);
}

void PanneauChangementNom::choisit_case(int k)
{
    // Without a team shown, no cell can be chosen.
    if (m_numEq.isEmpty() || k < 0 || k >= m_nb_joueurs)
        return;
    raz_candidats();
    m_case = k;
    QLabel *c = m_apres.at(1 + k);
    // The edit and the cell share the same parent frame, so the cell's geometry places the edit
    // exactly over it once the layout has been activated.
    if (QLayout *l = c->parentWidget()->layout())
        l->activate();
    m_entree->clear();
    m_entree->setGeometry(c->geometry());
    m_entree->show();
    m_entree->raise();
    m_entree->setFocus();
}

void PanneauChangementNom::retire_entree()
{
    m_case = -1;
    m_entree->clear();
    m_entree->hide();
}

void PanneauChangementNom::saisie(const QString &texte)
{
    // With no cell chosen or blank text, the field and the table are emptied.
    if (m_case < 0 || texte.trimmed().isEmpty()) {
        m_entree->clear();
        raz_candidats();
        return;
    }
    const QString t = changement_nom::normalise_saisie(texte);
    if (t != texte)
        m_entree->setText(t);
    try {
        // m_index may be null when the bank is neither local nor federal.
        remplit_candidats(changement_nom::candidats(m_index.get(), t));
        // Clearing the error after a success lets the same error be reported again if it recurs
        // later.
        m_erreur_index.clear();
    } catch (const CarreauError &e) {
        // An index the disk did not give: said once while it lasts, read
        // again at the next key.
        raz_candidats();
        if (e.message() != m_erreur_index)
            Q_EMIT refus(e.message());
        // The error is remembered even when it was not emitted, so repeated keys with the same
        // failure stay silent.
        m_erreur_index = e.message();
    }
}

void PanneauChangementNom::raz_candidats()
{
    m_candidats.clear();
    m_debut = 0;
    m_barre_candidats->setRange(0, 0);
    affiche_candidats();
}

void PanneauChangementNom::remplit_candidats(const QList<QStringList> &candidats)
{
    raz_candidats();
    m_candidats = candidats;
    // With N candidates and a page of P, the range is 0..N−P, so the last value shows the last P
    // candidates; with fewer than P the range stays 0..0.
    m_barre_candidats->setRange(0, std::max<int>(0, int(m_candidats.size()) - changement_nom::NB_CANDIDATS));
    m_barre_candidats->setPageStep(changement_nom::NB_CANDIDATS);
    affiche_candidats();
}

void PanneauChangementNom::affiche_candidats()
{
    for (int r = 0; r < m_table.size(); ++r) {
        const int k = m_debut + r;
        // A row is blank past NB_CANDIDATS or past the last candidate; value(c) gives an empty
        // text for a short record.
        const bool montre = r < changement_nom::NB_CANDIDATS && k < m_candidats.size();
        for (int c = 0; c < changement_nom::NB_CHAMPS_CANDIDAT; ++c)
            m_table.at(r).at(c)->setText(montre ? m_candidats.at(k).value(c) : QString());
    }
}

QCborMap PanneauChangementNom::dico_courant() const
{
    QList<QStringList> choisis;
    for (int k = 0; k < m_nb_joueurs; ++k)
        if (!m_choix.at(k).isEmpty() && m_choix.at(k).value(0).trimmed() == m_apres.at(1 + k)->text().trimmed())
            choisis.append(m_choix.at(k));
    // No replaced names are passed: only the picks so far go into the check.
    return changement_nom::dico_apres_validation(m_dico, choisis, {});
}

void PanneauChangementNom::refuse(int r)
{
    // The message anchors under the candidate's name cell for row r. When r is -1, it anchors
    // under the APRÈS cell being edited, or the first one if none is.
    QLabel *sous = m_table.value(r).value(0, m_apres.at(1 + std::max(m_case, 0)));
    const QPoint p = sous->mapTo(this, QPoint(0, sous->height()));
    QLabel *msg = message_transitoire(this, QStringLiteral(" Ce nom est déjà utilisé "), QStringLiteral("red"),
                                      QStringLiteral("ivory"), Polices::arial(m_dim_lettre - 4), p, 2000);
    msg->setObjectName(QStringLiteral("msg_nom_deja_utilise"));
    msg->setStyleSheet(msg->styleSheet() + QStringLiteral(" border: 1px solid black;"));
    // Pause::bloque is given the same 2000 ms as the message's life.
    Pause::bloque(2000);
}

void PanneauChangementNom::choisit_candidat(int r)
{
    // r is a row as shown, so the candidate is at m_debut + r.
    if (m_case < 0 || r < 0 || r >= changement_nom::NB_CANDIDATS || m_debut + r >= m_candidats.size())
        return;
    const QStringList candidat = m_candidats.at(m_debut + r);
    const QString nom = candidat.value(0).trimmed();
    if (nom.isEmpty())
        return;
    // The name is placed in the field before the check, so after a refusal it is still there and
    // change_en_attente and valide see it as typed.
    m_entree->setText(nom);
    const QString precedent = m_apres.at(1 + m_case)->text().trimmed();
    // Keeping the same player's name is never refused; any other name is checked against the
    // dictionary together with the picks already made in the other cells.
    if (!un_joueur_une_ligne::meme_nom_de_joueur(nom, precedent) && changement_nom::nom_refuse(dico_courant(), nom)) {
        refuse(r);
        return;
    }
    m_choix[m_case] = candidat;
    // The name as the bank writes it, as the registration line and the
    // dictionary will hold it; red for a change, another player of the
    // name registered too.
    QLabel *c = m_apres.at(1 + m_case);
    // The cell also turns red when the name is unchanged but the pick is another registered player
    // of that name.
    const bool change = nom != c->text() || changement_nom::autre_joueur_du_meme_nom(m_inscription_lue, m_case, candidat);
    peint(c, change ? QStringLiteral("red") : QStringLiteral("grey15"), QStringLiteral("ivory"));
    c->setText(nom);
    raz_candidats();
    retire_entree();
}

void PanneauChangementNom::Return_Entry_remplace_nom()
{
    if (m_case < 0)
        return;
    // The text is normalised again because choisit_candidat may have set it without going through
    // saisie.
    const QString nom = changement_nom::normalise_saisie(m_entree->text()).trimmed();
    if (nom.isEmpty())
        return;
    QLabel *c = m_apres.at(1 + m_case);
    if (!un_joueur_une_ligne::meme_nom_de_joueur(nom, c->text()) && changement_nom::nom_refuse(dico_courant(), nom)) {
        refuse(-1);
        return;
    }
    // A typed name drops any earlier pick, so the dictionary and the chosen records no longer use
    // it.
    m_choix[m_case].clear();
    // The name is compared with the cell's current text, not with the AVANT name.
    peint(c, nom == c->text() ? QStringLiteral("grey15") : QStringLiteral("red"), QStringLiteral("ivory"));
    c->setText(nom);
    raz_candidats();
    retire_entree();
}

bool PanneauChangementNom::change_en_attente() const
{
    if (m_numEq.isEmpty())
        return false;
    // A name that is typed but not yet entered counts as pending.
    if (m_case >= 0 && !m_entree->text().trimmed().isEmpty())
        return true;
    for (int k = 0; k < m_nb_joueurs; ++k)
        if (m_apres.at(1 + k)->text().trimmed() != m_noms_avant.value(k)
            || changement_nom::autre_joueur_du_meme_nom(m_inscription_lue, k, m_choix.at(k)))
            return true;
    return false;
}

void PanneauChangementNom::valide()
{
    if (m_numEq.isEmpty()) {
        Q_EMIT refus(QStringLiteral("Aucune équipe choisie : cherchez d'abord le nom à changer."));
        return;
    }
    // A name typed and not yet entered counts as entered.
    if (m_case >= 0 && !m_entree->text().trimmed().isEmpty()) {
        // Only an accepted name calls retire_entree and sets m_case back to -1; otherwise refuse
        // has already shown its message.
        Return_Entry_remplace_nom();
        if (m_case >= 0)
            return; // refused, said already
    }
    Q_EMIT validation();
}

QMap<QString, QStringList> PanneauChangementNom::fiches_choisies() const
{
    QMap<QString, QStringList> fiches;
    // Records without a bank record (sans_fiche) are skipped. Each record is keyed by its trimmed
    // nom_prenom, and QMap::insert keeps the last record for a repeated name.
    for (const QStringList &c : changement_nom::valide(m_inscription_lue, m_numEq, m_noms_avant, noms_apres(), m_choix, banques()).choisis)
        if (!changement_nom::sans_fiche(c))
            fiches.insert(c.value(champ_index::nom_prenom).trimmed(), c);
    return fiches;
}

// The pointer stays owned by m_banques and is valid only while the panel exists.
changement_nom::Banques PanneauChangementNom::banques() const { return {m_banques.get(), m_banque}; }

QStringList PanneauChangementNom::noms_apres() const
{
    QStringList noms;
    for (int k = 0; k < m_nb_joueurs; ++k)
        noms.append(m_apres.at(1 + k)->text().trimmed());
    return noms;
}

QStringList PanneauChangementNom::inscription() const
{
    return changement_nom::valide(m_inscription_lue, m_numEq, m_noms_avant, noms_apres(), m_choix, banques()).inscription;
}

std::optional<QCborMap> PanneauChangementNom::dico_a_enregistrer() const
{
    const changement_nom::validation v = changement_nom::valide(m_inscription_lue, m_numEq, m_noms_avant, noms_apres(), m_choix, banques());
    const QCborMap dico = changement_nom::dico_apres_validation(m_dico, v.choisis, v.remplaces);
    // nullopt tells the caller that the change leaves the dictionary as it was read.
    if (dico == m_dico)
        return std::nullopt;
    return dico;
}

bool PanneauChangementNom::eventFilter(QObject *objet, QEvent *event)
{
    for (int k = 1; k < m_apres.size(); ++k)
        if (objet == m_apres.at(k) && event->type() == QEvent::MouseButtonPress) {
            // Cell k in m_apres holds player k-1, because cell 0 is the team number.
            choisit_case(k - 1);
            return true;
        }
    const auto *w = qobject_cast<const QWidget *>(objet);
    const QWidget *table = m_barre_candidats ? m_barre_candidats->parentWidget() : nullptr;
    // The wheel is handled over the table frame or any of its direct children, which are the cells
    // and the scroll bar. A forward notch (positive y) moves one row up.
    if (event->type() == QEvent::Wheel && w && table && (w == table || w->parentWidget() == table)) {
        const int cran = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // setValue keeps the value within the bar's range, and only a real change emits
        // valueChanged, which redraws the table.
        m_barre_candidats->setValue(m_barre_candidats->value() + (cran > 0 ? -1 : cran < 0 ? 1 : 0));
        return true;
    }
    for (int r = 0; r < m_table.size(); ++r) {
        QLabel *l = m_table.at(r).first();
        if (objet != l)
            continue;
        // Blank name cells neither light up nor react to a click.
        const bool plein = !l->text().trimmed().isEmpty();
        if (event->type() == QEvent::Enter && plein) {
            peint(l, QStringLiteral("violet"), QStringLiteral("grey98"));
            l->setCursor(Qt::PointingHandCursor);
        } else if (event->type() == QEvent::Leave) {
            // Leave always repaints the cell, blank or not.
            peint(l, QStringLiteral("grey25"), QStringLiteral("grey98"));
            l->unsetCursor();
        } else if (event->type() == QEvent::MouseButtonPress && plein) {
            choisit_candidat(r);
            return true;
        }
    }
    return QFrame::eventFilter(objet, event);
}
