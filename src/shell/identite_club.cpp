/*
 * Reads and writes the organizing club's display name and its federation identity, and checks
 * typed committee and club numbers against a club list. The name file is read as UTF-8 and cut
 * down to its first line. The identity is a three-item record whose name must match the display
 * name before its numbers are shown. The club list comes from the working folder's copy when that
 * copy holds clubs, else from the federation file, and both checks take that list to decide where
 * the panel goes next.
 */
#include "shell/identite_club.h"

#include "banks/I_maj_base_nom_clubs.h"
#include "banks/ecriture_atomique.h"
#include "banks/lecture_base_club.h"
#include "banks/numero_club.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace identite_club {

QString chemin_nom_logo(const Paths &paths) { return cheminJoint(paths.donnees(), QStringLiteral("nom_logo.txt")); }

QString chemin_identite(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral("list_nom_logo_num_comite_num_club.pickle"));
}

QString lecture_nom_logo(const Paths &paths) { return lit_nom_logo(paths).nom; }

// A read failure is logged and returned as an empty name with its reason in illisible. Only the
// first line is kept, with a trailing carriage return and a leading byte order mark dropped, so
// "Club" saved with Windows line ends and a mark reads as "Club".
NomLogo lit_nom_logo(const Paths &paths)
{
    QString texte;
    try {
        // Never waited on: a pipe at the name's path is refused, not read.
        texte = QString::fromUtf8(ValueFile::readAll(chemin_nom_logo(paths)));
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        return {QString(), e.message()};
    }
    QString ligne = texte.section(QLatin1Char('\n'), 0, 0);
    if (ligne.endsWith(QLatin1Char('\r')))
        ligne.chop(1);
    if (ligne.startsWith(QChar(0xFEFF)))
        ligne.remove(0, 1);
    return {ligne, QString()};
}

QStringList voir_si_authentifie_a_FFPJP(const Paths &paths)
{
    // Anything but a list of exactly three items reads as three empty texts.
    const QCborValue valeur = ValueFile::read(chemin_identite(paths));
    if (valeur.isArray() && valeur.toArray().size() == 3)
        return ValueFile::toStringList(valeur);
    return {QString(), QString(), QString()};
}

QPair<QString, QString> numeros_enregistres(const QString &nom_logo, const Paths &paths)
{
    const QStringList identite = voir_si_authentifie_a_FFPJP(paths);
    // Blanks around both names are ignored and case is not compared, so a record name of "  Club
    // A" matches "club a".
    if (identite.at(0).trimmed().compare(nom_logo.trimmed(), Qt::CaseInsensitive) == 0)
        return {identite.at(1), identite.at(2)};
    return {};
}

void enregistre_nom_logo(const QString &nom, const Paths &paths)
{
    QString ligne = nom;
    // Control characters and line or paragraph separators become blanks rather than being removed,
    // so "Club\nA" is written as "Club A". The line is then trimmed, given one newline, and
    // written atomically.
    for (QChar &c : ligne)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    ecriture_atomique(chemin_nom_logo(paths), ligne.trimmed().toUtf8() + '\n');
}

QString chemin_Base_club_txt(const Paths &paths)
{
    return cheminJoint(paths.programme(), QStringLiteral("Base_club.txt"));
}

ComitesEtClubs liste_clubs_identite(const Paths &paths)
{
    // A copy that holds no club (refused as not text, or too large) gives
    // way to the federation's file.
    const QString copie = chemin_Base_club_txt(paths);
    // The copy is tried first; a missing copy, or one that yields no club, falls back to the
    // federation file.
    if (QFileInfo::exists(copie)) {
        ComitesEtClubs listes = releve_list_num_comite_et_club(copie);
        if (!listes.comites_clubs.isEmpty())
            return listes;
    }
    return releve_list_num_comite_et_club(chemin_base_club(paths));
}

QString message_liste_clubs_absente(const Paths &paths)
{
    return QStringLiteral("N° non enregistrés : il manque la liste des clubs, le fichier Base.club de Gestion Concours.\n"
                          "Copiez-le dans %1")
        .arg(QDir::toNativeSeparators(paths.gestionConcours()));
}

void enregistre_identite(const QString &nom_logo, const QString &comite, const QString &club, const Paths &paths)
{
    ValueFile::write(chemin_identite(paths), ValueFile::fromStringList({nom_logo.trimmed(), comite, club}));
}

VerificationComite verification_comite(const QString &comite, const ComitesEtClubs &listes)
{
    // Only 2 or 3 characters are accepted; any other length gives Vide and an empty entry.
    if (comite.size() != 2 && comite.size() != 3)
        return {QString(), VerificationComite::Vide, QString()};
    // Two characters are completed with a leading zero: "13" becomes "013".
    const QString complete = comite.size() == 2 ? QLatin1Char('0') + comite : comite;
    // With no club list at all the committee passes unchecked, and the club check reports the
    // missing list.
    if (listes.comites.contains(complete) || listes.comites_clubs.isEmpty())
        return {complete, VerificationComite::FocusClub, QString()};
    const QString message = comite.size() == 3 ? QStringLiteral("Le N° de Comité %1 n'a pa été trouvé")
                                               : QStringLiteral("Le Comité %1 n'a pa été trouvé");
    return {complete, VerificationComite::Message, message.arg(complete)};
}

VerificationClub verification_club(const QString &comite, const QString &club, const ComitesEtClubs &listes)
{
    // Both fields blank clears the identity choice without any lookup.
    if (comite.trimmed().isEmpty() && club.trimmed().isEmpty())
        return {VerificationClub::VideTout, QString(), QString()};
    // A number the completion refuses gives Refuse and keeps the text as typed.
    const std::optional<QString> numero = numero_club_complet(club);
    if (!numero)
        return {VerificationClub::Refuse, message_numero_club(), club};
    const QString &complet = *numero;
    // The key is the committee followed by the completed club number: "013" and "42" look up
    // "0130042".
    if (listes.comites_clubs.contains(comite + complet))
        return {VerificationClub::Enregistre, QString(), complet};
    // A list that exists but lacks the pair gives Message; an empty list gives ListeAbsente.
    if (!listes.comites_clubs.isEmpty())
        return {VerificationClub::Message, QStringLiteral("Le Club %1 n'a pas été trouvé").arg(complet), complet};
    return {VerificationClub::ListeAbsente, QString(), complet};
}

} // namespace identite_club
