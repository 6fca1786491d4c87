#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The one reader of the federation's club file (`Base.club`, and its copy
// `Base_club.txt` in the working folder): one club per line, the committee
// number (3 digits) and the club number (4 digits), "/", the club's name.
// The file is decoded as the program's other text files are (UTF-8, or
// Windows-1252 when it is not valid UTF-8, a byte-order mark dropped), or as
// UTF-16 when it begins with a UTF-16 byte-order mark. Lines end at LF, CRLF
// or CR; a line without "/" is skipped, never the end of the reading. A file
// that is not text (control characters), is larger than TAILLE_MAX_BASE_CLUB
// or has a line longer than LONGUEUR_MAX_LIGNE_CLUB is refused: no club is
// read from it. Lines follow the bank's character rule (caracteres_banque.h).

struct OptionsLectureClubs
{
    // Stop at the first empty line (the registration window's dictionary).
    bool arret_premiere_ligne_vide = false;
    // The name ends at the next "/" rather than at the line end.
    bool nom_jusqu_au_slash_suivant = false;
    // The name in capitals (the club list).
    bool nom_en_majuscules = false;
};

struct LigneClub
{
    QString ligne; // the whole line, without its line end
    QString code;  // the text before the first "/" (committee and club numbers)
    QString nom;   // the club's name, by the options
};

// The federation's list of about 6,000 clubs holds a few hundred kilobytes.
constexpr qint64 TAILLE_MAX_BASE_CLUB = 8 * 1024 * 1024;
// A line: the code, "/" and a name no longer than a field of the export.
constexpr int LONGUEUR_MAX_LIGNE_CLUB = 200;

// The lines of the bytes; none when they are refused.
QList<LigneClub> lecture_base_club(const QByteArray &contenu, const OptionsLectureClubs &options = {});
// The lines of a club file; nothing when the file is missing, cannot be read
// or is refused (said on the console).
std::optional<QList<LigneClub>> lecture_fichier_base_club(const QString &chemin,
                                                          const OptionsLectureClubs &options = {});

// Club code to name; where a code stands on two lines the later one wins.
QMap<QString, QString> dico_codes_clubs(const QList<LigneClub> &lignes);

// The bank window's club codes: the first 7 characters of every line, in file
// order, repeats kept; nothing when `Base.club` is missing.
std::optional<QStringList> recup_list_des_ComitesClubsGC(const QString &cheminBaseClub);

// The club identity panel's lists from `Base_club.txt`: the committees (first
// 3 characters) and the committee-and-club codes (first 7), each in file order
// without repeats; two empty lists when the file is missing.
struct ComitesEtClubs
{
    QStringList comites;
    QStringList comites_clubs;
};
ComitesEtClubs releve_list_num_comite_et_club(const QString &cheminBaseClubTxt);
