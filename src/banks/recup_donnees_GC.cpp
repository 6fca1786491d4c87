/*
 * Supplies the texts and checks behind the "Récup Données" menu and its import dialog. A
 * RecupDonneesGC is used in order: cmd_allumage_tableau_recup_donneesGC must open first, because
 * it reads the Base.club lines, the club names and the export into its members.
 * Return_entry_num_comite then checks a committee number against those lines, and
 * Return_entry_num_club checks the club and imports from the export read at the opening. The free
 * functions build the refusal messages, the first menu entry and the help lines, and filter what
 * the number entries accept.
 */
#include "banks/recup_donnees_GC.h"

#include "banks/I_maj_base_nom_clubs.h"
#include "banks/archive_licencies.h"
#include "banks/lecture_base_club.h"
#include "common/Erreur.h"
#include "common/NatureChemin.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

QString textes_recup_donnees::comite_non_trouve(const QString &comite)
{
    return QStringLiteral("Le N° de Comité %1 n'a pa été trouvé").arg(comite);
}

QString textes_recup_donnees::gestion_concours_absent(const QString &fichier_manquant)
{
    // With no file named, the plain message is returned.
    if (fichier_manquant.isEmpty())
        return GESTION_CONCOURS_ABSENT;
    const QFileInfo fichier(fichier_manquant);
    const QString nom = fichier.fileName();
    const QString dossier = QDir::toNativeSeparators(fichier.path());
    // "Missing" only when the system says there is no such file.
    const NatureChemin::Etat etat = NatureChemin::examine(fichier_manquant);
    if (etat.nature == NatureChemin::Nature::Refuse)
        return QStringLiteral("%1 : le fichier %2 de %3 n'a pas pu être examiné (%4)")
            .arg(GESTION_CONCOURS_ABSENT, nom, dossier, QString::fromLocal8Bit(std::strerror(etat.erreur)));
    if (etat.nature == NatureChemin::Nature::Autre)
        return QStringLiteral("%1 : %2").arg(GESTION_CONCOURS_ABSENT, NatureChemin::message_pas_un_fichier(fichier_manquant));
    return QStringLiteral("%1 : le fichier %2 manque dans %3").arg(GESTION_CONCOURS_ABSENT, nom, dossier);
}

QString textes_recup_donnees::club_non_trouve(const QString &club)
{
    return QStringLiteral("Le N° de Club %1 n'a pa été trouvé").arg(club);
}

QString entree_recup_donnees_GC(const IdentiteClub &identite)
{
    // A complete identity offers the import; any other offers the help on the club's identifiers.
    return identite.complete() ? textes_recup_donnees::ENTREE_GESTION_CONCOURS : textes_recup_donnees::ENTREE_IDENTIFIANTS;
}

const QStringList &lignes_aide_recup_donnees()
{
    // Built on the first call and kept. The empty string at index 8 is the blank line, so " Récup
    // Données EXCEL" sits at index 9, AIDE_RECUP_INTERTITRE, and "Clic pour fermer" is last.
    static const QStringList lignes{
        QStringLiteral("Récup Données GC"),
        QStringLiteral("Les données de la Fédération proviennent du dossier"),
        QStringLiteral("du programme « Gestion Concours »,"),
        QStringLiteral("qui doit être installé sur cet ordinateur."),
        QStringLiteral("Après le choix « MA BANQUE LOCALE DEPUIS GESTION CONCOURS »,"),
        QStringLiteral("attendre que la page de Gestion Concours disparaisse,"),
        QStringLiteral("puis confirmer par OK."),
        QStringLiteral("La banque affichée est la banque locale."),
        QString(),
        QStringLiteral(" Récup Données EXCEL"),
        QStringLiteral("Le dossier « BANQUES EXCEL ruvorUZ » est rempli par « Sauvegarde EXCEL CR »"),
        QStringLiteral("de la banque locale (uniquement la banque locale)."),
        QStringLiteral("Vous pouvez aussi y déposer un classeur de votre fabrication,"),
        QStringLiteral("nommé « banque localeCR.xlsx » : l'ordre et les noms de ses colonnes"),
        QStringLiteral("doivent rester ceux du système, c'est IMPÉRATIF."),
        QStringLiteral("Clic pour fermer"),
    };
    return lignes;
}

bool saisie_numero_acceptee(const QString &texte, int longueur_max)
{
    // Only ASCII digits pass, and empty text passes, since all_of holds on an empty range. With a
    // limit of 3, "12a" and "1234" are refused while "" and "013" are accepted.
    return texte.size() <= longueur_max
           && std::all_of(texte.begin(), texte.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

RecupDonneesGC::RecupDonneesGC(ProgrammeFederation &programme, SondeConnexion sonde, const Paths &paths)
    : m_programme(programme), m_sonde(std::move(sonde)), m_paths(paths), m_annee_courante(QDate::currentDate().year())
{
}

RecupDonneesGC::Ouverture RecupDonneesGC::cmd_allumage_tableau_recup_donneesGC()
{
    // Installation is checked before anything else is read.
    if (!m_programme.est_installe())
        return {Refus::GestionConcoursAbsent, textes_recup_donnees::gestion_concours_absent(m_programme.fichier_manquant())};
    // The import reads the club file and the export from the federation
    // folder: where both are there, a missing connection is only noted.
    QString note;
    // When the probe fails, the opening goes on only if Base.club and the export are both present,
    // and the note records that no connection was found.
    if (!m_sonde()) {
        if (!QFileInfo(chemin_base_club(m_paths)).isFile() || !QFileInfo(chemin_BaseFFPJP_zip(m_paths)).isFile())
            return {Refus::PasDeConnexion, textes_recup_donnees::PAS_DE_CONNEXION};
        note = textes_recup_donnees::SANS_CONNEXION;
    }

    // The club lines and names are replaced only once Base.club has been read. A failing export
    // read after that leaves them from this read.
    const auto lignes = lecture_fichier_base_club(chemin_base_club(m_paths));
    if (!lignes)
        return {Refus::Illisible, QStringLiteral("Le fichier Base.club de Gestion Concours ne peut pas être lu.")};
    m_lignes_base_club.clear();
    for (const LigneClub &ligne : *lignes)
        m_lignes_base_club.append(ligne.ligne);
    m_clubs = NomsDesClubs(*lignes);
    try {
        // A CarreauError from the export becomes an Illisible refusal carrying its message instead
        // of leaving the function.
        m_export = lecture_export_licencies(chemin_BaseFFPJP_zip(m_paths));
    } catch (const CarreauError &erreur) {
        return {Refus::Illisible, erreur.message()};
    }

    const IdentiteClub identite = voir_si_authentifie_a_FFPJP(m_paths);
    // The committee is padded with leading zeros to three digits, e.g. "13" becomes "013"; an
    // empty one stays empty, so focus_sur_club is false.
    m_entree_comite = identite.num_comite.isEmpty() ? QString()
                                                    : identite.num_comite.rightJustified(LONGUEUR_NUM_COMITE, u'0');
    m_entree_club = identite.num_club;
    return {Refus::Aucun, QString(), note};
}

bool RecupDonneesGC::code_connu(const QString &code) const
{
    // A prefix match: a committee code such as "013" matches any Base.club line starting with it,
    // and committee plus club, e.g. "0130042", matches that club's line.
    return std::any_of(m_lignes_base_club.cbegin(), m_lignes_base_club.cend(),
                       [&code](const QString &ligne) { return ligne.startsWith(code); });
}

RecupDonneesGC::ReponseComite RecupDonneesGC::Return_entry_num_comite(const QString &texte) const
{
    // Two or three characters are accepted, then padded to three; any other length gives Vide with
    // nothing to show.
    if (texte.size() != LONGUEUR_NUM_COMITE && texte.size() != LONGUEUR_NUM_COMITE - 1)
        return {ReponseComite::Vide, QString(), QString()};
    const QString comite = texte.rightJustified(LONGUEUR_NUM_COMITE, u'0');
    if (code_connu(comite))
        return {ReponseComite::FocusClub, comite, QString()};
    return {ReponseComite::Refuse, QString(), textes_recup_donnees::comite_non_trouve(comite)};
}

RecupDonneesGC::ReponseClub RecupDonneesGC::Return_entry_num_club(const QString &num_comite, const QString &num_club,
                                                                  const ProgressionImport &progression)
{
    // The program's extraction runs first on every call, even when the club number is then too
    // short or refused.
    m_programme.extract_base_lic();
    // A club number that is not four characters long gives the default answer: Rien, with no
    // message and no import.
    if (num_club.size() != LONGUEUR_NUM_CLUB)
        return {};
    const QString comite = num_comite.rightJustified(LONGUEUR_NUM_COMITE, u'0');
    if (!code_connu(comite + num_club))
        return {ReponseClub::Refuse, textes_recup_donnees::club_non_trouve(num_club), std::nullopt};
    // The import reads m_export as it was read at the opening, with the current year, the
    // card-mark setting and the club names.
    return {ReponseClub::Importe, QString(),
            recupere_bk_federale_de_GC(m_export, {comite, num_club, m_annee_courante, m_coches_de_la_banque, m_clubs},
                                       progression, m_paths)};
}
