#include "banks/lecture_base_club.h"

#include "banks/texte_windows1252.h"

#include <QFile>
#include <QSet>

QList<LigneClub> lecture_base_club(const QByteArray &contenu, const OptionsLectureClubs &options)
{
    QList<LigneClub> lignes;
    const QString texte = decode_utf8_ou_windows1252(contenu);
    for (QString ligne : texte.split(QLatin1Char('\n'))) {
        if (ligne.endsWith(QLatin1Char('\r')))
            ligne.chop(1);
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

std::optional<QList<LigneClub>> lecture_fichier_base_club(const QString &chemin, const OptionsLectureClubs &options)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        if (fichier.exists())
            qWarning("Lecture impossible de %s", qPrintable(chemin));
        return std::nullopt;
    }
    return lecture_base_club(fichier.readAll(), options);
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
