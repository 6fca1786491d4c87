#include "games/changement_nom.h"

#include "banks/index_noms.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <QCborArray>

namespace changement_nom {

std::optional<equipe> trouve_equipe(const datac &g, const QString &nom_choisi)
{
    const QString nom = nom_choisi.trimmed();
    if (nom.isEmpty())
        return std::nullopt;
    for (int d : {0, int(champ::B)}) {
        QStringList noms;
        for (const QString &morceau : g.value(champ::noms1a4A + d).split(QLatin1Char(',')))
            noms.append(morceau.trimmed());
        const int position = int(noms.indexOf(nom));
        if (position >= 0)
            return equipe{g.value(champ::numEqA + d).trimmed(), noms, position};
    }
    return std::nullopt;
}

QString normalise_saisie(const QString &texte)
{
    QString t = texte;
    t.remove(QLatin1Char('\n'));
    t.remove(QLatin1Char('\r'));
    int debut = 0;
    while (debut < t.size() && t.at(debut).isSpace())
        ++debut;
    return t.mid(debut).toUpper();
}

bool initiale_acceptee(QChar c)
{
    static const QString accentuees = QStringLiteral("ÃÀÂÄÈÉÊËÏÎÕÔÖÙÜÇÑ");
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        || accentuees.contains(c);
}

QList<QStringList> candidats(IndexNoms *index, const QString &texte)
{
    const QString T = texte.trimmed();
    if (!index || T.isEmpty())
        return {};
    QList<QStringList> trouves;
    if (initiale_acceptee(T.at(0)))
        for (const QStringList &fiche : index->cherche(T)) {
            QStringList c = fiche.mid(0, NB_CHAMPS_CANDIDAT);
            while (c.size() < NB_CHAMPS_CANDIDAT)
                c.append(QString());
            trouves.append(c);
            if (trouves.size() == NB_CANDIDATS_MAX)
                break;
        }
    if (trouves.isEmpty()) {
        QStringList seul(NB_CHAMPS_CANDIDAT, QString());
        seul[champ_index::nom_prenom] = T;
        seul[champ_index::Nom_Club] = QStringLiteral(" ? ");
        trouves.append(seul);
    }
    return trouves;
}

QCborMap lecture_dico(const QString &path_concours)
{
    return ValueFile::read(cheminJoint(path_concours, FICHIER_DICO), QCborMap()).toMap();
}

bool nom_refuse(const QCborMap &dico, const QString &nom) { return !dico.isEmpty() && dico.contains(nom.trimmed()); }

namespace {

void complete(QStringList &inscription)
{
    while (inscription.size() < GESTION_BD_SQLITE::NB_CHAMPS)
        inscription.append(QString());
}

void fixe_joueur(QStringList &inscription, int k, const QString &nom, const QString &club, const QString &licence,
                 const QString &cd, const QString &num_club)
{
    namespace ci = champ_inscription;
    complete(inscription);
    inscription[ci::joueur1 + k] = nom;
    inscription[ci::club1 + k] = club;
    inscription[ci::licence1 + k] = licence;
    inscription[ci::numCD1 + k] = cd;
    inscription[ci::numClub1 + k] = num_club;
}

} // namespace

void applique_nom_saisi(QStringList &inscription, int k, const QString &nom)
{
    namespace ci = champ_inscription;
    if (inscription.value(ci::joueur1 + k).trimmed() == nom.trimmed())
        return;
    fixe_joueur(inscription, k, nom.trimmed(), QString(), QString(), QString(), QString());
}

bool sans_fiche(const QStringList &candidat) { return candidat.value(champ_index::Nom_Club) == QStringLiteral(" ? "); }

void applique_candidat(QStringList &inscription, int k, const QStringList &candidat, const QString &numEq)
{
    namespace ci = champ_index;
    complete(inscription);
    if (sans_fiche(candidat))
        applique_nom_saisi(inscription, k, candidat.value(ci::nom_prenom));
    else
        fixe_joueur(inscription, k, candidat.value(ci::nom_prenom).trimmed(), candidat.value(ci::Nom_Club),
                candidat.value(ci::Licence), candidat.value(ci::Num_comite), candidat.value(ci::Num_club));
    inscription[champ_inscription::rang] = numEq;
}

QCborMap dico_apres_validation(const QCborMap &dico, const QList<QStringList> &choisis, const QStringList &remplaces)
{
    if (dico.isEmpty())
        return dico;
    QCborMap nouveau = dico;
    for (const QString &ancien : remplaces)
        nouveau.remove(ancien.trimmed());
    namespace ci = champ_index;
    for (const QStringList &c : choisis) {
        if (sans_fiche(c))
            continue;
        const QString nom = c.value(ci::nom_prenom).trimmed();
        nouveau[nom] = ValueFile::fromStringList(
            {c.value(ci::Licence), nom, c.value(ci::Nom_Club), c.value(ci::Num_comite), c.value(ci::Num_club)});
    }
    return nouveau;
}

validation valide(const QStringList &inscription_lue, const QString &numEq, const QStringList &avant,
                  const QStringList &apres, const QList<QStringList> &choix)
{
    validation v;
    v.inscription = inscription_lue;
    complete(v.inscription);
    v.inscription[champ_inscription::rang] = numEq;
    for (int k = 0; k < apres.size(); ++k) {
        const QString nom = apres.at(k).trimmed();
        const QString ancien = avant.value(k).trimmed();
        if (nom == ancien)
            continue;
        const QStringList c = choix.value(k);
        if (!c.isEmpty() && c.value(champ_index::nom_prenom).trimmed() == nom) {
            applique_candidat(v.inscription, k, c, numEq);
            v.choisis.append(c);
        } else {
            applique_nom_saisi(v.inscription, k, nom);
        }
        if (!ancien.isEmpty())
            v.remplaces.append(ancien);
    }
    return v;
}

} // namespace changement_nom
