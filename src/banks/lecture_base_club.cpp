#include "banks/lecture_base_club.h"

#include "banks/caracteres_banque.h"
#include "banks/lignes_decodees.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace {

// A control character other than tab and the line ends: the bytes are not text.
bool octet_de_controle(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7f;
}

// The bytes as UTF-8 when they begin with a UTF-16 byte-order mark (a list
// saved as "Unicode" by a text editor); as they stand otherwise.
// A DOS end-of-file mark (Ctrl-Z) closing the file is dropped.
std::optional<QByteArray> sans_utf16(const QByteArray &contenu)
{
    if (!contenu.startsWith("\xff\xfe") && !contenu.startsWith("\xfe\xff"))
        return contenu.endsWith('\x1a') ? contenu.chopped(1) : contenu;
    QStringDecoder utf16(QStringDecoder::Utf16, QStringDecoder::Flag::Stateless);
    const QString texte = utf16(contenu);
    if (utf16.hasError())
        return std::nullopt;
    return texte.toUtf8();
}

// Why the bytes cannot be a club file (empty when they can), and the text
// they hold in UTF-8.
QString verifie(const QByteArray &contenu, QByteArray &octets)
{
    if (contenu.size() > TAILLE_MAX_BASE_CLUB)
        return QStringLiteral("il dépasse %1 Mo").arg(TAILLE_MAX_BASE_CLUB / (1024 * 1024));
    const std::optional<QByteArray> texte = sans_utf16(contenu);
    if (!texte || std::any_of(texte->cbegin(), texte->cend(), octet_de_controle))
        return QStringLiteral("ce n'est pas un fichier texte");
    octets = *texte;
    return {};
}

// The clubs of bytes found to be text; nothing, and why in `refus`, when a
// line is longer than a club's line can be.
std::optional<QList<LigneClub>> lignes_base_club(const QByteArray &octets, const OptionsLectureClubs &options,
                                                 QString &refus)
{
    QList<LigneClub> lignes;
    for (LignesDecodees l(octets); l.suivante();) {
        if (l.ligne().size() > LONGUEUR_MAX_LIGNE_CLUB) {
            refus = QStringLiteral("sa ligne %1 dépasse %2 caractères").arg(l.numero()).arg(LONGUEUR_MAX_LIGNE_CLUB);
            return std::nullopt;
        }
        // A club's name follows the bank's character rule: it goes into
        // player lines.
        const QString ligne = texte_pour_banque(l.ligne());
        if (ligne.isEmpty() && options.arret_premiere_ligne_vide)
            break;
        const qsizetype slash = ligne.indexOf(QLatin1Char('/'));
        if (slash < 0)
            continue;
        QString nom = ligne.mid(slash + 1);
        if (options.nom_jusqu_au_slash_suivant)
            nom = nom.section(QLatin1Char('/'), 0, 0);
        if (options.nom_en_majuscules)
            nom = nom.toUpper();
        lignes.append({ligne, ligne.left(slash), nom});
    }
    return lignes;
}

} // namespace

QList<LigneClub> lecture_base_club(const QByteArray &contenu, const OptionsLectureClubs &options)
{
    QByteArray octets;
    QString refus = verifie(contenu, octets);
    return refus.isEmpty() ? lignes_base_club(octets, options, refus).value_or(QList<LigneClub>()) : QList<LigneClub>();
}

std::optional<QList<LigneClub>> lecture_fichier_base_club(const QString &chemin, const OptionsLectureClubs &options)
{
    try {
        // A pipe at the path is not opened: it would be waited on.
        if (!ValueFile::exists(chemin))
            return std::nullopt;
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        return std::nullopt;
    }
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        if (fichier.exists())
            qWarning("Lecture impossible de %s", qPrintable(chemin));
        return std::nullopt;
    }
    // The size is checked before anything is read.
    const QByteArray contenu = fichier.size() > TAILLE_MAX_BASE_CLUB ? fichier.read(TAILLE_MAX_BASE_CLUB + 1) : fichier.readAll();
    QByteArray octets;
    QString refus = verifie(contenu, octets);
    std::optional<QList<LigneClub>> lignes;
    if (refus.isEmpty())
        lignes = lignes_base_club(octets, options, refus);
    if (!refus.isEmpty())
        qWarning("Liste des clubs %s refusée : %s", qPrintable(chemin), qPrintable(refus));
    return lignes;
}

QMap<QString, QString> dico_codes_clubs(const QList<LigneClub> &lignes)
{
    QMap<QString, QString> dico;
    for (const LigneClub &l : lignes)
        dico.insert(l.code, l.nom);
    return dico;
}

std::optional<QStringList> recup_list_des_ComitesClubsGC(const QString &cheminBaseClub)
{
    const auto lignes = lecture_fichier_base_club(cheminBaseClub);
    if (!lignes)
        return std::nullopt;
    QStringList codes;
    for (const LigneClub &l : *lignes)
        codes.append(l.ligne.left(7));
    return codes;
}

ComitesEtClubs releve_list_num_comite_et_club(const QString &cheminBaseClubTxt)
{
    ComitesEtClubs listes;
    QSet<QString> vus;
    auto ajoute = [&vus](QStringList &liste, const QString &valeur, QChar sorte) {
        if (!vus.contains(sorte + valeur)) {
            vus.insert(sorte + valeur);
            liste.append(valeur);
        }
    };
    for (const LigneClub &l : lecture_fichier_base_club(cheminBaseClubTxt).value_or(QList<LigneClub>())) {
        ajoute(listes.comites, l.ligne.left(3), QLatin1Char('c'));
        ajoute(listes.comites_clubs, l.ligne.left(7), QLatin1Char('p'));
    }
    return listes;
}
