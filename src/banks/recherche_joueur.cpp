/*
 * Finds a player's bank line in two lookup files, one keyed by licence and one by name, and in the
 * local bank. cherche reads a lookup file again only when its SignatureFichier changes. It tries
 * the TableLignes form first and a whole CBOR dictionary otherwise, and drops every map derived
 * from the previous read. The name searches build their maps (keys under the rule, case-folded
 * keys, base-letter keys) lazily from both index and dico keys, then go back through cherche with
 * the stored key. charge_locale rereads the local bank the same way and indexes each line's
 * position four ways, and locaux returns the lines under one key in bank order.
 */
#include "banks/recherche_joueur.h"

#include "banks/caracteres_banque.h"
#include "banks/cle_recherche.h"
#include "banks/forme_licence.h"
#include "banks/un_joueur_une_ligne.h"
#include "common/ValueFile.h"

#include <algorithm>

// Only the paths are kept here; no file is read until the first lookup.
RechercheJoueur::RechercheJoueur(const Paths &paths)
    : m_licences{.chemin = chemin_dicoLicence_lineGC(paths)},
      m_noms{.chemin = chemin_dico_nom_prenom__lineIns_bk_locale(paths)},
      m_locale{.chemin = chemin_bk_locale(paths)}
{
}

bool RechercheJoueur::licences_disponibles() const { return QFileInfo(m_licences.chemin).isFile(); }

std::optional<lineAdherent> RechercheJoueur::cherche(Table &table, const QString &cle)
{
    // A changed signature drops everything taken from the previous read, including sans_casse,
    // sur_la_base and formes, which are made again when next needed.
    const SignatureFichier signature = SignatureFichier::de(table.chemin);
    if (!(signature == table.signature)) {
        table.index.vide();
        table.dico.clear();
        table.sans_casse.clear();
        table.sur_la_base.clear();
        table.formes.clear();
        table.formes_faites = false;
        // index.charge is tried first; a negative count means the bytes are not in the banks'
        // form, and only then is the whole dictionary decoded into dico.
        ValueFile::readBytes(table.chemin, [&table](QByteArrayView octets) {
            const qsizetype lus = table.index.charge(QByteArray(octets.data(), octets.size()));
            return lus >= 0 ? lus : lit_cbor_dico(octets, table.dico);
        });
        table.signature = signature;
    }
    // The index answers first; dico only holds lines when the file was not in index form.
    if (const auto ligne = table.index.ligne(cle))
        return ligne;
    const auto it = table.dico.constFind(cle);
    return it == table.dico.cend() ? std::nullopt : std::optional<lineAdherent>(*it);
}

std::optional<lineAdherent> RechercheJoueur::par_licence(const QString &licence)
{
    // A licence is looked up in its one form, then as it came (a lookup an
    // earlier build wrote with another form).
    const QString forme = licence_en_forme(licence).toUpper();
    // Licences are first looked up in their formatted, upper-cased form.
    auto ligne = cherche(m_licences, forme);
    const QString lue = licence.trimmed().toUpper();
    // The second lookup runs only when the trimmed, upper-cased input differs from the formatted
    // one, so the same key is never looked up twice.
    if (!ligne && lue != forme)
        ligne = cherche(m_licences, lue);
    return ligne;
}

std::optional<lineAdherent> RechercheJoueur::par_nom_prenom(const QString &nomPrenom)
{
    // The text is put under the bank's character rule before the lookup, and no key is handed
    // back.
    return par_nom_prenom_sous_la_regle(texte_pour_banque(nomPrenom), nullptr);
}

// The key as given is tried first. Otherwise a map from the rule form of each stored key to the
// key itself is built once per read (formes_faites) and searched. `cle` receives nomPrenom as
// given, which is already the rule form when it comes from par_nom_prenom or
// par_nom_prenom_sans_casse.
std::optional<lineAdherent> RechercheJoueur::par_nom_prenom_sous_la_regle(const QString &nomPrenom, QString *cle)
{
    if (auto ligne = cherche(m_noms, nomPrenom)) {
        if (cle)
            *cle = nomPrenom;
        return ligne;
    }
    // A lookup written by an earlier build may hold a key in another form
    // (decomposed accents, invisible characters): found under the rule.
    if (!m_noms.formes_faites) {
        // Only keys that texte_net rejects are mapped. When two keys share a rule form, the later
        // insert replaces the earlier, and dico keys come after index keys.
        for (const QString &k : m_noms.index.cles())
            if (!texte_net(k))
                m_noms.formes.insert(texte_pour_banque(k), k);
        for (auto it = m_noms.dico.cbegin(); it != m_noms.dico.cend(); ++it)
            if (!texte_net(it.key()))
                m_noms.formes.insert(texte_pour_banque(it.key()), it.key());
        m_noms.formes_faites = true;
    }
    const auto trouve = m_noms.formes.constFind(nomPrenom);
    if (trouve == m_noms.formes.cend())
        return std::nullopt;
    if (cle)
        *cle = nomPrenom;
    return cherche(m_noms, *trouve);
}

// The rule form is tried first, then the case-folded form, so "dupont jean" can find a stored
// "DUPONT JEAN". sans_casse is built on first need after each read; an empty sans_casse counts as
// not built. `cle` receives the stored key under the rule, not the text as typed.
std::optional<lineAdherent> RechercheJoueur::par_nom_prenom_sans_casse(const QString &nomPrenom, QString *cle)
{
    const QString net = texte_pour_banque(nomPrenom);
    if (auto ligne = par_nom_prenom_sous_la_regle(net, cle))
        return ligne;
    if (m_noms.sans_casse.isEmpty()) {
        for (const QString &k : m_noms.index.cles())
            m_noms.sans_casse.insert(texte_pour_banque(k).toCaseFolded(), k);
        for (auto it = m_noms.dico.cbegin(); it != m_noms.dico.cend(); ++it)
            m_noms.sans_casse.insert(texte_pour_banque(it.key()).toCaseFolded(), it.key());
    }
    // Among keys differing only by case, the last one inserted into sans_casse is the one found.
    const auto trouve = m_noms.sans_casse.constFind(net.toCaseFolded());
    if (trouve == m_noms.sans_casse.cend())
        return std::nullopt;
    if (cle)
        *cle = texte_pour_banque(*trouve);
    return cherche(m_noms, *trouve);
}

std::optional<lineAdherent> RechercheJoueur::par_nom_prenom_sur_la_base(const QString &nomPrenom, QString *cle)
{
    // Read (or read again) before its keys are taken.
    cherche(m_noms, QString());
    if (m_noms.sur_la_base.isEmpty()) {
        for (const QString &k : m_noms.index.cles())
            m_noms.sur_la_base.insert(cle_recherche(k), k);
        for (auto it = m_noms.dico.cbegin(); it != m_noms.dico.cend(); ++it)
            m_noms.sur_la_base.insert(cle_recherche(it.key()), it.key());
    }
    // Every stored key with these base letters is returned; exactly one is an answer, so with two
    // namesakes sharing base letters nothing is found.
    const QList<QString> cles = m_noms.sur_la_base.values(cle_recherche(nomPrenom));
    if (cles.size() != 1)
        return std::nullopt;
    if (cle)
        *cle = texte_pour_banque(cles.first());
    return cherche(m_noms, cles.first());
}

// The maps and the signature are emptied before reading. If lecture_banque throws, the kept
// signature stays empty and the next call tries the read again. A file that does not exist gives
// an empty bank. Each line's position is indexed by the rule form of its trimmed name key, by its
// base letters, by its player-name key and by its formatted licence.
void RechercheJoueur::charge_locale()
{
    const SignatureFichier signature = SignatureFichier::de(m_locale.chemin);
    if (signature == m_locale.signature)
        return;
    m_locale.lignes.clear();
    m_locale.par_nom.clear();
    m_locale.par_licence.clear();
    m_locale.par_cle.clear();
    m_locale.par_nom_de_joueur.clear();
    m_locale.signature = {};
    banque_adherents lignes = signature.existe ? lecture_banque(m_locale.chemin) : banque_adherents();
    for (int i = 0; i < lignes.size(); ++i) {
        const QString nom = texte_pour_banque(cle_nom_prenom_nette(lignes.at(i))).trimmed();
        m_locale.par_nom.insert(nom, i);
        m_locale.par_cle.insert(cle_recherche(nom).trimmed(), i);
        m_locale.par_nom_de_joueur.insert(un_joueur_une_ligne::cle_nom_de_joueur(nom), i);
        const QString licence = licence_en_forme(lignes.at(i).valeur(champ_adherent::Licence));
        // A line without a licence stays out of par_licence.
        if (!licence.isEmpty())
            m_locale.par_licence.insert(licence, i);
    }
    m_locale.lignes = std::move(lignes);
    m_locale.signature = signature;
}

// The positions are sorted because the multi-hash does not return them in bank order; the lines
// are then taken in that order.
QList<lineAdherent> RechercheJoueur::locaux(const QMultiHash<QString, int> &par, const QString &cle) const
{
    QList<int> positions = par.values(cle);
    std::sort(positions.begin(), positions.end());
    QList<lineAdherent> trouves;
    for (const int i : positions)
        trouves.append(m_locale.lignes.at(i));
    return trouves;
}

QList<lineAdherent> RechercheJoueur::homonymes_locaux(const QString &nomPrenom)
{
    charge_locale();
    return locaux(m_locale.par_nom, texte_pour_banque(nomPrenom).trimmed());
}

QList<lineAdherent> RechercheJoueur::locaux_de_licence(const QString &licence)
{
    charge_locale();
    return locaux(m_locale.par_licence, licence_en_forme(licence));
}

QList<lineAdherent> RechercheJoueur::locaux_de_cle(const QString &nomPrenom)
{
    charge_locale();
    return locaux(m_locale.par_cle, cle_recherche(texte_pour_banque(nomPrenom)).trimmed());
}

QList<lineAdherent> RechercheJoueur::locaux_de_nom_de_joueur(const QString &nomPrenom)
{
    charge_locale();
    return locaux(m_locale.par_nom_de_joueur, un_joueur_une_ligne::cle_nom_de_joueur(texte_pour_banque(nomPrenom)));
}

// A code starting with a digit is a licence ("0123…"); any other code, the empty one included,
// goes to the name lookup.
std::optional<lineAdherent> RechercheJoueur::par_code(const QString &code)
{
    if (!code.isEmpty() && code.at(0).isDigit())
        return par_licence(code);
    return par_nom_prenom(code);
}
