/*
 * Builds the paths of the registration window's value files from a competition folder and reads or
 * writes each file whole through ValueFile, writing defaults where some files are missing. The
 * bank code returned by lecture_nom_banque_active goes to texte_banniere_banque, and that text
 * then picks its colour in couleur_banniere_banque. Dictionaries go through lecture_dico and
 * enregistre_dico. The late-entry list is written only when it has lines; otherwise its file is
 * removed. creation_dico_numComite_numClub__nomClub rebuilds the committee/club dictionary from
 * the club base, under the data folder.
 */
#include "registrations/fichiers_inscriptions.h"

#include "banks/I_maj_base_nom_clubs.h"
#include "banks/lecture_base_club.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "registrations/config_inscriptions.h"

#include <QDir>
#include <QFile>

namespace fichiers_inscriptions {

// Each chemin_ function joins a fixed relative name to the competition folder P; the two dico
// paths include their own subfolder.
QString chemin_INSCRIPTIONS(const QString &P) { return cheminJoint(P, QStringLiteral("INSCRIPTIONS.sql")); }
QString chemin_banque_ref(const QString &P) { return cheminJoint(P, QStringLiteral("banque_ref_pour_inscription.pickle")); }
QString chemin_non_simulee(const QString &P) { return cheminJoint(P, QStringLiteral("inscriptions_non_simulee.pickle")); }
QString chemin_dico_joueurs(const QString &P) { return cheminJoint(P, QStringLiteral("dico_joueurs/dico_joueurs.pickle")); }
QString chemin_dico_Eq_tousjoueurs(const QString &P)
{
    return cheminJoint(P, QStringLiteral("dico_Eq_tousjoueurs/dico_Eq_tousjoueurs.pickle"));
}
QString chemin_cas_melees(const QString &P) { return cheminJoint(P, QStringLiteral("cas_meleesTP_selectionne.pickle")); }
QString chemin_formule_melees(const QString &P)
{
    return cheminJoint(P, QStringLiteral("formule_formations_melees_retenues.pickle"));
}
QString chemin_formation_melees_sql(const QString &P) { return cheminJoint(P, QStringLiteral("_FORMATION_MELEES.sql")); }
QString chemin_apres_coup_en_attente(const QString &P)
{
    return cheminJoint(P, QStringLiteral("listT_complementaire_apres_coup_en_attente.pickle"));
}
// Unlike the others, this path lies under the data folder of `paths`, not under a competition
// folder.
QString chemin_dico_ComiteClub__nomClub(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral("banquesCR/dico_ComiteClub__nomClub.pickle"));
}

// Only the three exact lowercase codes get their own text. AUCUNE, an empty code and any other
// text all fall through to the last banner.
QString texte_banniere_banque(const QString &code)
{
    if (code == LOCALE)
        return QStringLiteral("BANQUE LOCALE SÉLECTIONNÉE ");
    if (code == FEDERALE)
        return QStringLiteral("BANQUE FÉDÉRALE SÉLECTIONNÉE ");
    if (code == SIMULATION)
        return QStringLiteral("BANQUE SIMULATION SÉLECTIONNÉE ");
    return QStringLiteral("AUCUNE BANQUE SÉLECTIONNÉE ");
}

// Keys on the banner text rather than the code, so any unknown code, whose banner starts with
// AUCUNE, shows red.
QString couleur_banniere_banque(const QString &texte)
{
    return texte.startsWith(QStringLiteral("AUCUNE")) ? QStringLiteral("red") : QStringLiteral("blue");
}

// A missing file means the local bank. Only a null or undefined value read back means none, and
// any other value is returned as text.
QString lecture_nom_banque_active(const QString &P)
{
    const QString chemin = chemin_banque_ref(P);
    if (!ValueFile::exists(chemin))
        return LOCALE;
    const QCborValue v = ValueFile::read(chemin);
    if (v.isNull() || v.isUndefined())
        return AUCUNE;
    return ValueFile::toText(v);
}

void enregistre_nom_banque_active(const QString &P, const QString &code)
{
    // An empty code is stored as AUCUNE, so a later read never hands back an empty code.
    ValueFile::write(chemin_banque_ref(P), code.isEmpty() ? AUCUNE : code);
}

QCborValue lecture_ou_creation_non_simulee(const QString &P)
{
    const QString chemin = chemin_non_simulee(P);
    if (ValueFile::exists(chemin))
        return ValueFile::read(chemin);
    // The first read creates the file holding true, so later reads find it and return what it
    // holds.
    ValueFile::write(chemin, QCborValue(true));
    return QCborValue(true);
}

QCborMap lecture_dico(const QString &chemin)
{
    // A missing dictionary is written empty at once, so the next read finds the file.
    if (!ValueFile::exists(chemin)) {
        ValueFile::write(chemin, QCborMap());
        return {};
    }
    // A stored value that is not a map yields an empty map through toMap.
    return ValueFile::read(chemin).toMap();
}

void enregistre_dico(const QString &chemin, const QCborMap &dico) { ValueFile::write(chemin, dico); }

QCborArray record_saisi(const QString &nom, bool ligne_complete)
{
    // Starts from WIDTH_JOUEUR empty strings. A complete line puts the name at slot 1 and " ? " at
    // 5, otherwise at 0 and 4, so WIDTH_JOUEUR must exceed slot + 4.
    QStringList r(style_inscriptions::WIDTH_JOUEUR, QString(""));
    const int slot = ligne_complete ? 1 : 0;
    r[slot] = nom;
    r[slot + 4] = QStringLiteral(" ? ");
    return ValueFile::fromStringList(r);
}

QCborArray equipe_tousjoueurs(const QString &numEq, const QStringList &noms)
{
    // The number comes first, then exactly four trimmed names. value() gives empty past the end,
    // so two names give [numEq, a, b, "", ""].
    QCborArray equipe{numEq};
    for (int c = 0; c < 4; ++c)
        equipe.append(noms.value(c).trimmed());
    return equipe;
}

QString message_deja_inscrit(int rang, int colonne)
{
    return QStringLiteral("Déjà inscrit Rang %1 colonne Nom%2").arg(rang).arg(colonne);
}

std::optional<int> lecture_cas_meleesTP_selectionne(const QString &P)
{
    // The choice may be stored as an integer or as text. Text "3" gives 3, while text that does
    // not parse, such as "x", gives nullopt.
    const QCborValue v = ValueFile::read(chemin_cas_melees(P));
    if (v.isInteger())
        return int(v.toInteger());
    bool ok = false;
    const int cas = ValueFile::toText(v).toInt(&ok);
    return ok ? std::optional<int>(cas) : std::nullopt;
}

QCborArray lecture_formule_formations_melees_retenues(const QString &P)
{
    return ValueFile::read(chemin_formule_melees(P), QCborArray()).toArray();
}

void creation_dico_numComite_numClub__nomClub(const Paths &paths)
{
    QCborMap dico;
    // Reading stops at the first empty line and keeps each name up to the next slash. When the
    // base cannot be read, an empty dictionary is still written over any earlier one.
    const auto lignes = lecture_fichier_base_club(chemin_base_club(paths),
                                                  {.arret_premiere_ligne_vide = true, .nom_jusqu_au_slash_suivant = true});
    if (lignes) {
        const QMap<QString, QString> codes = dico_codes_clubs(*lignes);
        for (auto it = codes.cbegin(); it != codes.cend(); ++it)
            dico.insert(it.key(), it.value());
    }
    ValueFile::write(chemin_dico_ComiteClub__nomClub(paths), dico);
}

QList<QStringList> lecture_apres_coup_en_attente(const QString &P)
{
    QList<QStringList> lignes;
    for (const QCborValue &l : ValueFile::read(chemin_apres_coup_en_attente(P), QCborArray()).toArray())
        lignes.append(ValueFile::toStringList(l));
    return lignes;
}

void enregistre_apres_coup_en_attente(const QString &P, const QList<QStringList> &lignes)
{
    const QString chemin = chemin_apres_coup_en_attente(P);
    // An empty list deletes the file rather than writing an empty array. A file that exists but
    // cannot be removed throws, so stale lines never pass silently for gone.
    if (lignes.isEmpty()) {
        if (QFile::exists(chemin) && !QFile::remove(chemin))
            throw CarreauError(QStringLiteral("Le fichier des inscriptions après coup en attente ne peut pas être effacé."));
        return;
    }
    QCborArray a;
    for (const QStringList &l : lignes)
        a.append(ValueFile::fromStringList(l));
    ValueFile::write(chemin, a);
}

} // namespace fichiers_inscriptions
