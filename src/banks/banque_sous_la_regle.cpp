#include "banks/banque_sous_la_regle.h"

#include "banks/caracteres_banque.h"
#include "banks/cbor_lignes.h"
#include "banks/ecriture_atomique.h"
#include "banks/forme_licence.h"
#include "banks/index_noms.h"
#include "banks/note_banques.h"
#include "banks/reprise_banques.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/Erreur.h"
#include "common/FichierEndommage.h"
#include "common/ValueFile.h"

#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace banque_sous_la_regle {

namespace {

// Raised when a change of the character rule or of a player's one key could
// give a name already stored another form or another key, so that every bank
// is checked again: a name the rule now writes otherwise is rewritten, and
// two lines that the key now makes one player (D’ARC and D'ARC, SAINT - ELOI
// and SAINT-ELOI under one licence) become one line. A change no stored name
// can meet leaves it as it is: a line break read as a blank rather than
// taken out did not raise it, as no stored name holds one.
constexpr int VERSION_REGLE = 6;
// How many players, or names now shared, a start note names: what a message
// box shows; the rest are counted.
constexpr int NOMS_MONTRES_DEMARRAGE = 10;

// The record of the local bank last found under the rule: the rule's version
// and the bank file's signature. While both hold, a start reads no bank line.
QString chemin_banque_verifiee(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral(".banque_locale_sous_la_regle.pickle"));
}

// The same record for the federal bank.
QString chemin_federale_verifiee(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral(".banque_federale_sous_la_regle.pickle"));
}

// Whether the record at `chemin_record` says the bank file at `chemin_banque`
// was found as it should be under today's rule; an unreadable record only
// means the bank is looked at again.
bool banque_verifiee(const QString &chemin_record, const QString &chemin_banque);

QCborValue marque_verifiee(const QString &chemin_banque)
{
    return QCborMap{{QStringLiteral("regle"), VERSION_REGLE},
                    {QStringLiteral("signature"), reprise_banques::signature(QFileInfo(chemin_banque))}};
}

bool banque_verifiee(const QString &chemin_record, const QString &chemin_banque)
{
    try {
        const QCborValue verifiee = ValueFile::read(chemin_record);
        return !verifiee.isUndefined() && verifiee == marque_verifiee(chemin_banque);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        return false;
    }
}

void note_verifiee(const QString &chemin_record, const QString &chemin_banque)
{
    try {
        ValueFile::write(chemin_record, marque_verifiee(chemin_banque));
    } catch (const CarreauError &e) {
        // Only the next start is longer: it checks the bank again.
        qWarning("%s", e.what());
    }
}

void note_banque_verifiee(const QString &chemin_banque, const Paths &paths)
{
    note_verifiee(chemin_banque_verifiee(paths), chemin_banque);
}

// A value as the bank holds it: under the character rule; the name and first
// name in capitals one character for one, as the bank's entry writes them;
// the licence in its one form.
QString valeur_sous_la_regle(int champ, const QString &valeur)
{
    if (champ == champ_adherent::nom || champ == champ_adherent::prenom)
        return nom_garde_pour_banque(valeur);
    QString v = texte_net(valeur) ? valeur : texte_pour_banque(valeur);
    if (champ == champ_adherent::Licence && !v.isEmpty() && !licence_deja_en_forme(v))
        return licence_en_forme(v);
    return v;
}

// Whether a value is under the rule as it stands, seen quickly: printable
// ASCII without two blanks in a row (most values: dates, clubs, numbers),
// in capitals for the name and first name; a licence in its one form.
bool valeur_simple_sous_la_regle(int champ, const QString &valeur)
{
    if (champ == champ_adherent::Licence)
        return licence_deja_en_forme(valeur);
    return ascii_net(valeur, champ == champ_adherent::nom || champ == champ_adherent::prenom);
}

bool ligne_sous_la_regle(lineAdherent &ligne)
{
    bool change = false;
    for (int i = 0; i < ligne.taille(); ++i) {
        const QString &v = ligne.valeurs().at(i);
        // An empty text, and a whole number, are under the rule as they are.
        if (v.isEmpty() || ligne.estEntier(i) || valeur_simple_sous_la_regle(i, v))
            continue;
        const QString nouvelle = valeur_sous_la_regle(i, v);
        if (nouvelle != v) {
            ligne.met(i, nouvelle);
            change = true;
        }
    }
    return change;
}

// The lookup file at `chemin` under the rule, added to `ecriture` when it
// changed; a missing file is left missing.
void ajoute_dico_sous_la_regle(EcrituresAtomiques &ecriture, const QString &chemin)
{
    if (!ValueFile::exists(chemin))
        return;
    dico_adherents dico = lecture_dico_adherents(chemin);
    if (!met_sous_la_regle(dico))
        return;
    ecriture.ajoute(chemin, [dico](QIODevice &fichier) { ecrit_cbor_dico(fichier, dico); });
}

// "licence 01234567, CLUB A" or "sans licence, CLUB A": what tells a line
// from its namesake.
QString signalement_homonyme(const lineAdherent &ligne)
{
    const QString licence = ligne.valeur(champ_adherent::Licence).trimmed();
    QString s = licence.isEmpty() ? QStringLiteral("sans licence") : QStringLiteral("licence %1").arg(licence);
    const QString club = ligne.valeur(champ_adherent::Nom_Club).trimmed();
    if (!club.isEmpty())
        s += QStringLiteral(", ") + club;
    return s;
}

// The lines that had different names and now share one, in the bank's order
// of their first line: what the organizer is told about each such name.
// `noms_avant` holds the names the changed lines had.
QStringList homonymes_faits(const banque_adherents &banque, const QHash<qsizetype, QString> &noms_avant)
{
    QHash<QString, QList<int>> par_nom;
    QStringList ordre;
    for (int i = 0; i < banque.size(); ++i) {
        const QString nom = cle_nom_prenom_nette(banque.at(i)).trimmed();
        QList<int> &lignes = par_nom[nom];
        if (lignes.isEmpty())
            ordre.append(nom);
        lignes.append(i);
    }
    const auto nom_avant = [&](int i) {
        const auto avant = noms_avant.constFind(i);
        return avant != noms_avant.cend() ? *avant : cle_nom_prenom_nette(banque.at(i)).trimmed();
    };
    QStringList notes;
    int nb = 0;
    for (const QString &nom : ordre) {
        const QList<int> lignes = par_nom.value(nom);
        if (lignes.size() < 2)
            continue;
        const bool faits = std::any_of(lignes.cbegin(), lignes.cend(),
                                       [&](int i) { return nom_avant(i) != nom_avant(lignes.first()); });
        if (!faits)
            continue;
        if (++nb > NOMS_MONTRES_DEMARRAGE)
            continue;
        QStringList qui;
        for (const int i : lignes)
            qui.append(QStringLiteral("ligne %1 (%2)").arg(i + 1).arg(signalement_homonyme(banque.at(i))));
        notes.append(QStringLiteral("Banque locale : %1 joueurs portent maintenant le même nom %2 : %3. Chacun garde sa "
                                    "licence et sa marque de carte ; pour les distinguer dans les listes, corrigez le "
                                    "nom ou le prénom de l'un d'eux dans la banque locale.")
                         .arg(lignes.size())
                         .arg(nom, qui.join(QStringLiteral(", "))));
    }
    if (nb > NOMS_MONTRES_DEMARRAGE)
        notes.append(QStringLiteral("Banque locale : %1 autres noms sont maintenant portés par plusieurs joueurs.")
                         .arg(nb - NOMS_MONTRES_DEMARRAGE));
    return notes;
}

QString message_remis(const QStringList &changes)
{
    const QString qui = un_joueur_une_ligne::cites(changes, NOMS_MONTRES_DEMARRAGE);
    const QString combien = changes.size() == 1
        ? QStringLiteral("1 joueur écrit par une version antérieure a été remis")
        : QStringLiteral("%1 joueurs écrits par une version antérieure ont été remis").arg(changes.size());
    return QStringLiteral("Banque locale : %1 dans la forme commune des caractères (accents composés, caractères "
                          "invisibles retirés, blancs simples, noms en capitales), avec l'index des noms : %2.")
        .arg(combien, qui);
}

// The file where an earlier version kept the lines it took out of the local
// bank (names without a letter, placeholder first names): its players are
// given back to the bank.
const QString FICHIER_MIS_DE_COTE = QStringLiteral("bk_locale_lignes_mises_de_cote.pickle");
QString chemin_lignes_mises_de_cote(const Paths &paths)
{
    return cheminJoint(dossier_banquesCR(paths), FICHIER_MIS_DE_COTE);
}

// What that file gives: its lines when it was read; a file damaged is set
// aside under a dated name, one the disk does not give is left for the next
// start; neither blocks the bank.
struct MisesDeCote
{
    bool lu = false; // the file was there and read: it is emptied with the bank's change
    bool a_relire = false; // the disk did not give it: the next start looks again
    banque_adherents lignes;
};

MisesDeCote lignes_mises_de_cote(const Paths &paths, QStringList &notes)
{
    MisesDeCote mises;
    const QString chemin = chemin_lignes_mises_de_cote(paths);
    try {
        if (!ValueFile::exists(chemin))
            return mises;
        mises.lignes = lecture_banque(chemin);
        mises.lu = true;
    } catch (const ValueFile::LectureImpossible &e) {
        mises.a_relire = true;
        notes.append(QStringLiteral("Banque locale : le fichier %1, où une version antérieure gardait des joueurs retirés "
                                    "de la banque, n'a pas pu être lu (%2) ; ses joueurs seront remis dans la banque à "
                                    "un prochain démarrage.")
                         .arg(QDir::toNativeSeparators(chemin), e.message()));
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        try {
            notes.append(QStringLiteral("Banque locale : le fichier %1, où une version antérieure gardait des joueurs "
                                        "retirés de la banque, est endommagé : il est gardé sous le nom « %2 » et la "
                                        "banque locale est enregistrée sans lui.")
                             .arg(FICHIER_MIS_DE_COTE, QFileInfo(renomme_fichier_endommage(chemin)).fileName()));
        } catch (const CarreauError &r) {
            mises.a_relire = true;
            notes.append(QStringLiteral("Banque locale : le fichier %1, où une version antérieure gardait des joueurs "
                                        "retirés de la banque, est endommagé et ne peut pas être mis de côté (%2) ; "
                                        "la banque locale est enregistrée sans lui.")
                             .arg(QDir::toNativeSeparators(chemin), r.message()));
        }
    }
    return mises;
}

// The lines set aside given back to the bank, under the rule, at its end;
// a line the bank holds as it is (a bank put back from a copy, a file that
// holds a line twice) is not given twice. Returns how the players given back
// are named, one for each line added. They are older than the bank's lines:
// a player's line of the bank keeps what was typed since over them.
QStringList rend_lignes(banque_adherents &banque, banque_adherents mises)
{
    if (mises.isEmpty())
        return {};
    const auto cle = [](const lineAdherent &ligne) {
        return cle_nom_prenom_nette(ligne) + QChar(0) + ligne.valeur(champ_adherent::Licence);
    };
    QHash<QString, QList<qsizetype>> presentes;
    for (qsizetype i = 0; i < banque.size(); ++i)
        presentes[cle(banque.at(i))].append(i);
    QStringList rendus;
    for (lineAdherent &ligne : mises) {
        ligne_sous_la_regle(ligne);
        QList<qsizetype> &memes = presentes[cle(ligne)];
        if (std::any_of(memes.cbegin(), memes.cend(), [&](qsizetype i) { return banque.at(i) == ligne; }))
            continue;
        memes.append(banque.size());
        rendus.append(un_joueur_une_ligne::designation(ligne));
        banque.append(std::move(ligne));
    }
    return rendus;
}

// Each player on several lines made one line holding every filled field, at
// the place of his latest line (un_joueur_une_ligne::fusionne_repetitions),
// the last `nb_rendues` lines, given back, older than the others; a club
// name still empty is the federation's club list's. `noms_avant`, by place,
// follows the lines kept. Returns how the players merged are named.
QStringList fusionne_lignes(banque_adherents &banque, qsizetype nb_rendues, QHash<qsizetype, QString> &noms_avant,
                            const Paths &paths)
{
    const QList<int> remplacees = un_joueur_une_ligne::lignes_remplacees(banque, nb_rendues);
    if (remplacees.isEmpty())
        return {};
    const QStringList qui = un_joueur_une_ligne::fusionne_repetitions(banque, nb_rendues,
                                                                      NomsDesClubs::du_dossier_federation(paths));
    QHash<qsizetype, QString> noms_gardes;
    for (auto it = noms_avant.cbegin(); it != noms_avant.cend(); ++it) {
        const auto avant = std::lower_bound(remplacees.cbegin(), remplacees.cend(), it.key());
        if (avant == remplacees.cend() || *avant != it.key())
            noms_gardes.insert(it.key() - (avant - remplacees.cbegin()), it.value());
    }
    noms_avant = std::move(noms_gardes);
    return qui;
}

// The lines put under the rule, as met_sous_la_regle() below; `noms_avant`,
// when given, receives the name and first name each changed line had, by
// its place (a line that did not change reads as it did).
QStringList met_lignes_sous_la_regle(banque_adherents &banque, QHash<qsizetype, QString> *noms_avant)
{
    QStringList changes;
    for (qsizetype i = 0; i < banque.size(); ++i) {
        lineAdherent &ligne = banque[i];
        const lineAdherent avant = ligne;
        if (!ligne_sous_la_regle(ligne))
            continue;
        if (noms_avant)
            noms_avant->insert(i, cle_nom_prenom_nette(avant).trimmed());
        changes.append(cle_nom_prenom_nette(ligne).trimmed());
    }
    return changes;
}

} // namespace

QStringList met_sous_la_regle(banque_adherents &banque)
{
    return met_lignes_sous_la_regle(banque, nullptr);
}

bool met_sous_la_regle(dico_adherents &dico)
{
    // In the order of the keys, so that two keys that become one give the
    // same result at every run: the first keeps it, the next one takes it
    // with its number; no entry is lost.
    QStringList cles = dico.keys();
    std::sort(cles.begin(), cles.end());
    bool change = false;
    dico_adherents nouveau;
    nouveau.reserve(dico.size());
    for (const QString &ancienne : cles) {
        lineAdherent ligne = dico.value(ancienne);
        const QString licence_avant = ligne.valeur(champ_adherent::Licence).trimmed();
        const QString nom_avant = cle_nom_prenom_nette(ligne);
        change = ligne_sous_la_regle(ligne) || change;
        const QString licence = ligne.valeur(champ_adherent::Licence).trimmed();
        QString cle;
        if (!licence_avant.isEmpty() && ancienne == licence_avant && !licence.isEmpty())
            cle = licence;
        else if (ancienne == nom_avant || ancienne == licence_avant)
            cle = cle_nom_prenom_nette(ligne);
        else
            cle = texte_pour_banque(ancienne);
        const QString base = cle;
        for (int n = 2; nouveau.contains(cle); ++n)
            cle = base + QStringLiteral(" (%1)").arg(n);
        change = change || cle != ancienne;
        nouveau.insert(cle, ligne);
    }
    if (change)
        dico = std::move(nouveau);
    return change;
}

QStringList reprend_banque_locale(const Paths &paths, std::optional<BanqueLocaleLue> *lue)
{
    const QString chemin = chemin_bk_locale(paths);
    BanqueLocaleLue lue_ici;
    banque_adherents &banque = lue_ici.banque;
    try {
        // A bank as it was recorded is there: the record holds what only a
        // file on the disk gives. A file of lines set aside found beside it
        // is looked at all the same: its players come back, or its damage is
        // said.
        if (banque_verifiee(chemin_banque_verifiee(paths), chemin) && !ValueFile::exists(chemin_lignes_mises_de_cote(paths)))
            return {};
        if (!ValueFile::exists(chemin))
            return {};
        std::optional<BanqueLocaleLue> lue_disque = lecture_bk_locale_empreinte(paths);
        if (!lue_disque)
            return {};
        lue_ici = std::move(*lue_disque);
    } catch (const CarreauError &e) {
        // The bank window says so when it opens; nothing is written here.
        qWarning("%s", e.what());
        return {};
    }
    QStringList notes;
    QHash<qsizetype, QString> noms_avant;
    const QStringList changes = met_lignes_sous_la_regle(banque, &noms_avant);
    const MisesDeCote mises = lignes_mises_de_cote(paths, notes);
    const QStringList rendus = rend_lignes(banque, mises.lignes);
    const QStringList fusionnes = fusionne_lignes(banque, rendus.size(), noms_avant, paths);
    if (changes.isEmpty() && rendus.isEmpty() && fusionnes.isEmpty()) {
        // A file of lines set aside that gives nobody back is done with.
        if (mises.lu && !QFile::remove(chemin_lignes_mises_de_cote(paths)))
            qWarning("Le fichier %s ne peut pas être effacé", qPrintable(chemin_lignes_mises_de_cote(paths)));
        if (!mises.a_relire) {
            note_banque_verifiee(chemin, paths);
            // A damaged file set aside is said at the next start if this one
            // is stopped before it tells it.
            if (!notes.isEmpty()) {
                try {
                    EcrituresAtomiques ecriture(journal_banques(paths));
                    note_banques::ajoute(ecriture, notes, paths);
                    ecriture.valide();
                } catch (const CarreauError &e) {
                    qWarning("%s", e.what());
                }
            }
        }
        if (lue)
            *lue = std::move(lue_ici);
        return notes;
    }
    using un_joueur_une_ligne::note_lignes;
    QStringList dites;
    if (!changes.isEmpty())
        dites.append(message_remis(changes));
    if (!rendus.isEmpty())
        dites.append(note_lignes(QStringLiteral("Banque locale : %2 joueur(s) qu'une version antérieure avait retirés de "
                                                "la banque et gardés dans le fichier %1 y sont remis : %3.")
                                     .arg(FICHIER_MIS_DE_COTE),
                                 rendus, NOMS_MONTRES_DEMARRAGE));
    if (!fusionnes.isEmpty())
        dites.append(note_lignes(QStringLiteral("Banque locale : %1 joueur(s) figuraient sur plusieurs lignes (même "
                                                "licence, même nom) ; chacun n'a plus qu'une ligne, à la place de sa "
                                                "dernière, qui garde tout ce que ses lignes portaient : %2."),
                                 fusionnes, NOMS_MONTRES_DEMARRAGE));
    dites.append(homonymes_faits(banque, noms_avant));
    try {
        JournalEcritures journal = journal_banques(paths);
        journal.changement = reprise_banques::REMISE_EN_ORDRE_LOCALE;
        EcrituresAtomiques ecriture(journal);
        // The name lookup is made from the bank itself.
        ajoute_bk_locale_et_dico(ecriture, banque, paths);
        ecriture.ajoute(fichiers_bd_noms_alpha(QStringLiteral("locale"), banque, paths));
        ajoute_dico_sous_la_regle(ecriture, chemin_dico_nomprenom_coche(paths));
        // The players given back leave the file with the same change.
        if (mises.lu)
            ecriture.ajoute(chemin_lignes_mises_de_cote(paths),
                            [](QIODevice &fichier) { ecrit_cbor_banque(fichier, banque_adherents()); });
        // Told at the next start if this one is stopped before it tells them,
        // what became of a file of lines set aside included (a file the disk
        // did not give is said again by the next start itself).
        note_banques::ajoute(ecriture, (mises.a_relire ? QStringList() : notes) + dites, paths);
        ecriture.valide();
        reprise_banques::note_index_verifies({QStringLiteral("locale")}, paths);
        if (mises.lu && !QFile::remove(chemin_lignes_mises_de_cote(paths)))
            qWarning("Le fichier %s ne peut pas être effacé", qPrintable(chemin_lignes_mises_de_cote(paths)));
        if (!mises.a_relire)
            note_banque_verifiee(chemin, paths);
        qWarning("Banque locale reprise au démarrage : %d joueurs remis sous la règle, %d rendus, %d fusionnés",
                 int(changes.size()), int(rendus.size()), int(fusionnes.size()));
        return notes + dites;
    } catch (const CarreauError &e) {
        return notes
            + QStringList{QStringLiteral("Banque locale : les lignes écrites par une version antérieure n'ont pas pu être "
                                         "remises en ordre (%1) ; ce sera refait au prochain démarrage.")
                              .arg(e.message())};
    }
}

bool banque_federale_verifiee(const Paths &paths)
{
    return banque_verifiee(chemin_federale_verifiee(paths), chemin_bk_federale(paths));
}

void note_banque_federale_verifiee(const Paths &paths)
{
    note_verifiee(chemin_federale_verifiee(paths), chemin_bk_federale(paths));
}

} // namespace banque_sous_la_regle
