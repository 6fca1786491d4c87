#include "registrations/choix_banque.h"

#include "banks/caracteres_banque.h"
#include "banks/cle_recherche.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QCborArray>

namespace choix_banque {

QString texte_recherche(const QString &texte_boite, bool melee)
{
    QString t = texte_pour_banque(texte_boite);
    if (melee) {
        t.remove(QLatin1Char('*'));
        t.remove(QLatin1Char(':'));
        t.remove(QLatin1Char('!'));
    }
    return t.trimmed();
}

QStringList record_inconnu(const QString &texte)
{
    QStringList r(39, QString(""));
    r[slot::nom_prenom] = texte;
    r[slot::Nom_Club] = CLUB_INCONNU;
    return r;
}

bool est_inconnu(const QStringList &record) { return record.value(slot::Nom_Club) == CLUB_INCONNU; }

ListeChoix::ListeChoix(const Paths &paths) : m_paths(paths) {}

ListeChoix::~ListeChoix() = default;

std::shared_ptr<IndexNoms> ListeChoix::index(const QString &bk)
{
    std::shared_ptr<IndexNoms> &index = m_index[bk];
    if (!index)
        index = std::make_shared<IndexNoms>(bk, m_paths);
    return index;
}

QList<QStringList> ListeChoix::liste_a_retenir_pour_ins_clic(const QString &bk, const QString &texte_boite, bool melee)
{
    if (bk == QStringLiteral("aucune") || bk.isEmpty())
        return {};
    const QString t = texte_recherche(texte_boite, melee);
    if (t.isEmpty())
        return {};
    const std::shared_ptr<IndexNoms> index = this->index(bk);
    QList<QStringList> liste;
    m_erreur.clear();
    try {
        liste = index->cherche(t);
    } catch (const CarreauError &e) {
        // An index that cannot be read offers the text alone, as a missing
        // one, and says why; it is read again at the next key.
        qWarning("Avez-vous installé la Banque %s : %s", qPrintable(bk), qPrintable(e.message()));
        m_erreur = e.message();
    }
    if (liste.isEmpty())
        liste.append(record_inconnu(t));
    return liste;
}

std::optional<QStringList> ListeChoix::joueur_tape(const QString &bk, const QString &texte_boite, bool melee)
{
    const QString t = texte_recherche(texte_boite, melee);
    const QString cle = cle_recherche(t);
    // The name as typed first; else the one name it is on base letters
    // ("COEUR JEAN" is CŒUR JEAN).
    std::optional<QStringList> exact, sur_la_base;
    int nb_exacts = 0, nb_sur_la_base = 0;
    for (const QStringList &record : liste_a_retenir_pour_ins_clic(bk, texte_boite, melee)) {
        if (est_inconnu(record))
            continue;
        const QString &nom = record.value(slot::nom_prenom);
        if (nom == t) {
            ++nb_exacts;
            exact = record;
        } else if (cle_recherche(nom) == cle) {
            ++nb_sur_la_base;
            sur_la_base = record;
        }
    }
    if (nb_exacts > 0)
        return nb_exacts == 1 ? exact : std::nullopt; // namesakes: the organizer picks
    if (nb_sur_la_base > 0)
        return nb_sur_la_base == 1 ? sur_la_base : std::nullopt;
    // Else the one name it is as names are compared: a stray dot, comma or
    // semicolon, typed or in the bank, reads as a blank (« MOREL BASILE. »
    // is MOREL BASILE), as the duplicate check reads it.
    if (bk == QStringLiteral("aucune") || bk.isEmpty() || t.isEmpty())
        return std::nullopt;
    QList<QStringList> de_ce_nom;
    try {
        de_ce_nom = index(bk)->de_nom_de_joueur(t);
    } catch (const CarreauError &e) {
        // Said by the pick-list, which read the same index for this text.
        qWarning("Avez-vous installé la Banque %s : %s", qPrintable(bk), qPrintable(e.message()));
        return std::nullopt;
    }
    return de_ce_nom.size() == 1 ? std::optional<QStringList>(de_ce_nom.first()) : std::nullopt;
}

QStringList record_choisi(const QStringList &record, const QString &texte_boite, const QString &type_retenu)
{
    QStringList pick;
    for (int s = 0; s < NB_SLOTS; ++s)
        pick.append(record.value(s));
    pick[slot::TouP] = QString("");
    QString type = type_retenu;
    const QString t = texte_boite.trimmed();
    if (t.startsWith(QLatin1Char('*')))
        type = QStringLiteral("F");
    else if (t.startsWith(QLatin1Char('!')))
        type = QStringLiteral("T");
    else if (t.startsWith(QLatin1Char(':')))
        type = QStringLiteral("P");
    if (type == QStringLiteral("F"))
        pick[slot::Sexe] = QStringLiteral("F");
    else if (type == QStringLiteral("T") || type == QStringLiteral("P"))
        pick[slot::TouP] = type;
    return pick;
}

QString chemin_dico_choix(const Paths &paths)
{
    const QString nom = QStringLiteral("dico_nom__licence_club_numcomite_numclub");
    return cheminJoint(cheminJoint(paths.donnees(), nom), nom + QStringLiteral(".pickle"));
}

QCborMap lecture_dico_choix(const Paths &paths)
{
    return ValueFile::read(chemin_dico_choix(paths), QCborMap()).toMap();
}

void enregistre_choix(const QStringList &pick, bool affichage_club, const Paths &paths)
{
    const QString nom = pick.value(slot::nom_prenom);
    const auto club = [&](int s) { return affichage_club ? pick.value(s) : QString(""); };
    // Read again at each pick: what is written is the file as it is on the
    // disk plus this pick, never a copy that could not be read.
    QCborMap dico = lecture_dico_choix(paths);
    dico[nom] = ValueFile::fromStringList(
        {pick.value(slot::Licence), nom, club(slot::Nom_Club), club(slot::Num_comite), club(slot::Num_club)});
    ValueFile::write(chemin_dico_choix(paths), dico);
}

} // namespace choix_banque
