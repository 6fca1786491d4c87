#include "banks/recherche_joueur.h"

#include "common/ValueFile.h"

RechercheJoueur::RechercheJoueur(const Paths &paths)
    : m_licences{chemin_dicoLicence_lineGC(paths), {}, {}, {}},
      m_noms{chemin_dico_nom_prenom__lineIns_bk_locale(paths), {}, {}, {}}
{
}

bool RechercheJoueur::licences_disponibles() const { return QFileInfo(m_licences.chemin).isFile(); }

std::optional<lineAdherent> RechercheJoueur::cherche(Table &table, const QString &cle)
{
    const SignatureFichier signature = SignatureFichier::de(table.chemin);
    if (!(signature == table.signature)) {
        table.index.vide();
        table.dico.clear();
        table.sans_casse.clear();
        ValueFile::readBytes(table.chemin, [&table](QByteArrayView octets) {
            const qsizetype lus = table.index.charge(QByteArray(octets.data(), octets.size()));
            return lus >= 0 ? lus : lit_cbor_dico(octets, table.dico);
        });
        table.signature = signature;
    }
    if (const auto ligne = table.index.ligne(cle))
        return ligne;
    const auto it = table.dico.constFind(cle);
    return it == table.dico.cend() ? std::nullopt : std::optional<lineAdherent>(*it);
}

std::optional<lineAdherent> RechercheJoueur::par_licence(const QString &licence)
{
    return cherche(m_licences, licence.trimmed().toUpper());
}

std::optional<lineAdherent> RechercheJoueur::par_nom_prenom(const QString &nomPrenom)
{
    return cherche(m_noms, nomPrenom);
}

std::optional<lineAdherent> RechercheJoueur::par_nom_prenom_sans_casse(const QString &nomPrenom, QString *cle)
{
    if (auto ligne = cherche(m_noms, nomPrenom)) {
        if (cle)
            *cle = nomPrenom;
        return ligne;
    }
    if (m_noms.sans_casse.isEmpty()) {
        for (const QString &k : m_noms.index.cles())
            m_noms.sans_casse.insert(k.toCaseFolded(), k);
        for (auto it = m_noms.dico.cbegin(); it != m_noms.dico.cend(); ++it)
            m_noms.sans_casse.insert(it.key().toCaseFolded(), it.key());
    }
    const auto trouve = m_noms.sans_casse.constFind(nomPrenom.toCaseFolded());
    if (trouve == m_noms.sans_casse.cend())
        return std::nullopt;
    if (cle)
        *cle = *trouve;
    return cherche(m_noms, *trouve);
}

std::optional<lineAdherent> RechercheJoueur::par_code(const QString &code)
{
    if (!code.isEmpty() && code.at(0).isDigit())
        return par_licence(code);
    return par_nom_prenom(code);
}
