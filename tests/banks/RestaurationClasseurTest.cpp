// The restore of the local bank from its workbook, with workbooks made here
// part by part (hostile ones among them) or saved by LibreOffice: refused with
// the bank unchanged, or read as the bank holds its values.

#include "banks/BanqueCR_Excel.h"
#include "banks/fichiers_banque.h"
#include "common/Erreur.h"
#include "support/LibreOffice.h"
#include "support/MemoireTas.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <zip.h>

namespace fichier_RestaurationClasseurTest {

using ::testing::HasSubstr;

namespace {

// The SpreadsheetML main namespace attribute, spliced into the root element of every sheet,
// workbook, shared strings and styles part built below, so that a reader matching on that
// namespace finds their elements.
const QByteArray ESPACE_NOMS = R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";

// A part made as libzip asks for it: a head, a piece repeated, a tail, so that
// a part of hundreds of megabytes is never held.
struct PartieGeneree
{
    // Bytes written once at the start of the part, before any repeated piece.
    QByteArray tete;
    // The piece written `repetitions` times after the head; when empty, the part is only head and
    // tail, as `feuille_de` builds it.
    QByteArray motif;
    qint64 repetitions = 0;
    // Bytes written once after the last repeated piece.
    QByteArray queue;
    // The size written in the archive's headers, when it is to understate
    // the real one.
    qint64 taille_declaree = -1;

    // The real uncompressed length. For the 70 MB sheet below: a head of a few dozen bytes, plus
    // "<row/>" (6 bytes) times 12233386 (73400316 bytes), plus the tail.
    qint64 taille() const { return tete.size() + motif.size() * repetitions + queue.size(); }
};

// Read state handed to libzip as the source's user data. It keeps a reference to the part, so the
// part must outlive `zip_close`, which is when libzip reads the sources.
struct Lecture
{
    // For the 6-byte "<row/>", 65536 / 6 = 10922 copies give a 65532-byte block. A block always
    // holds whole pieces, so it lines up with the pattern at any offset. A piece longer than 64 KB
    // still gets one copy.
    explicit Lecture(const PartieGeneree &p) : partie(p)
    {
        // The piece repeated into a block of about 64 KB: copied a block at a time.
        if (!p.motif.isEmpty())
            bloc = p.motif.repeated(std::max<qsizetype>(1, 65536 / p.motif.size()));
    }
    // Not owned: it points to the caller's part.
    const PartieGeneree &partie;
    QByteArray bloc;
    // Offset of the next byte to hand out, from 0 to `partie.taille()`.
    qint64 position = 0;
};

// The libzip source callback that serves a `PartieGeneree` as if it were one buffer, producing it
// on the fly from head, block and tail. It answers only the commands listed under
// `ZIP_SOURCE_SUPPORTS`.
zip_int64_t source_generee(void *etat, void *donnees, zip_uint64_t longueur, zip_source_cmd_t commande)
{
    auto *l = static_cast<Lecture *>(etat);
    const PartieGeneree &p = l->partie;
    switch (commande) {
    case ZIP_SOURCE_OPEN:
        // Reset on each open, so a source opened again starts from its first byte.
        l->position = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        auto *sortie = static_cast<char *>(donnees);
        // Offset where the tail begins, just after the last repeated piece.
        const qint64 fin_motifs = p.tete.size() + p.motif.size() * p.repetitions;
        qint64 n = 0;
        // Fills the caller's buffer as far as `longueur` allows, one region slice at a time, and
        // stops early only at the part's end.
        while (n < qint64(longueur) && l->position < p.taille()) {
            const qint64 i = l->position;
            QByteArrayView source;
            // Picks the region holding offset `i`. In the middle region, the offset within the
            // block is taken modulo the block size. The slice ends at the block's end or at the
            // tail, whichever comes first. With a head of 40 and i = 40 + 65530, it starts at
            // block offset 65530 with 2 bytes left. An empty piece never reaches the modulo, since
            // then `fin_motifs` equals the head's size.
            if (i < p.tete.size())
                source = QByteArrayView(p.tete).sliced(i);
            else if (i < fin_motifs)
                source = QByteArrayView(l->bloc).sliced((i - p.tete.size()) % l->bloc.size()).first(
                    std::min<qint64>(l->bloc.size() - (i - p.tete.size()) % l->bloc.size(), fin_motifs - i));
            else
                source = QByteArrayView(p.queue).sliced(i - fin_motifs);
            // Copies no more than the room left in the caller's buffer. The rest of the slice is
            // served on the next pass or the next read.
            const qint64 k = std::min<qint64>(source.size(), qint64(longueur) - n);
            memcpy(sortie + n, source.data(), size_t(k));
            n += k;
            l->position += k;
        }
        // A count of 0 once `position` reaches the part's size tells libzip the data is done.
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    // Reports the uncompressed size ahead of reading. Only the size is marked valid.
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(donnees);
        zip_stat_init(st);
        st->size = zip_uint64_t(p.taille());
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return 2 * sizeof(int);
    // libzip sends this when it releases the source. It deletes the `Lecture` allocated in
    // `ajoute`, so ownership of that state passes to the source.
    case ZIP_SOURCE_FREE:
        delete l;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Lists the commands handled above; the -1 ends the list.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        // Any other command is answered as unsupported.
        return -1;
    }
}

// Writes the size `taille` into the headers of member `nom` (the local one
// and the central directory's), as a hostile archive would understate it.
void declare_taille(QByteArray &archive, const QByteArray &nom, quint32 taille)
{
    // Writes `v` as 4 little-endian bytes. For example, 1024 becomes 00 04 00 00.
    const auto ecrit = [&archive](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            archive[at + i] = char((v >> (8 * i)) & 0xff);
    };
    // Reads a little-endian 16-bit value, such as a name length in a ZIP header.
    const auto lit16 = [&archive](qsizetype at) {
        return int(quint8(archive.at(at))) | int(quint8(archive.at(at + 1))) << 8;
    };
    int changes = 0;
    // Local file headers: the name length is at offset 26, the name at 30, the uncompressed size
    // at 22. The signature can also occur inside compressed data; the name comparison discards
    // such matches.
    for (qsizetype i = archive.indexOf("PK\x03\x04"); i >= 0; i = archive.indexOf("PK\x03\x04", i + 1))
        if (archive.mid(i + 30, lit16(i + 26)) == nom) {
            ecrit(i + 22, taille);
            ++changes;
        }
    // Central directory entries: the name length is at offset 28, the name at 46, the uncompressed
    // size at 24.
    for (qsizetype i = archive.indexOf("PK\x01\x02"); i >= 0; i = archive.indexOf("PK\x01\x02", i + 1))
        if (archive.mid(i + 46, lit16(i + 28)) == nom) {
            ecrit(i + 24, taille);
            ++changes;
        }
    // Exactly one local header and one central entry must have been patched, or the member was not
    // found or its name occurred more than once.
    ASSERT_EQ(changes, 2);
}

// A workbook of one sheet whose rows are `lignes` (XML of <row> elements),
// with shared strings and styles when given.
void ecrit_classeur(const QString &chemin, const PartieGeneree &feuille, const QByteArray &partagees = {},
                    const QByteArray &styles = {}, const PartieGeneree *partagees_generees = nullptr)
{
    // The content type overrides and workbook relationships for the sheet. The lines below add
    // shared strings and styles only when the workbook has them, so a workbook without them
    // carries no link to a missing part.
    QByteArray types = R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)";
    QByteArray liens = R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)";
    // A generated shared strings part also needs its override and link, though it is added later
    // as a function source.
    if (!partagees.isEmpty() || partagees_generees) {
        types += R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)";
        liens += R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    }
    if (!styles.isEmpty()) {
        types += R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)";
        liens += R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)";
    }
    // The four fixed parts every workbook here has: the content types, the package relationship to
    // the workbook, a workbook of one sheet "Banque" linked by rId1, and its relationships.
    QList<QPair<QByteArray, QByteArray>> membres{
        {"[Content_Types].xml",
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>)"
             + types + "</Types>"},
        {"_rels/.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
        {"xl/workbook.xml", R"(<?xml version="1.0" encoding="UTF-8"?><workbook )" + ESPACE_NOMS
                                + R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Banque" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
             + liens + "</Relationships>"},
    };
    if (!partagees.isEmpty())
        membres.append({"xl/sharedStrings.xml", "<sst " + ESPACE_NOMS + ">" + partagees + "</sst>"});
    if (!styles.isEmpty())
        membres.append({"xl/styles.xml", "<styleSheet " + ESPACE_NOMS + ">" + styles + "</styleSheet>"});

    int code = 0;
    // `ZIP_TRUNCATE` replaces any workbook left at that path by an earlier case.
    zip_t *archive = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    // `zip_source_buffer` only refers to the bytes, and libzip reads them at `zip_close`. That is
    // why `membres` must stay alive until then.
    for (const auto &[nom, octets] : membres)
        ASSERT_GE(zip_file_add(archive, nom.constData(), zip_source_buffer(archive, octets.constData(), octets.size(), 0),
                               ZIP_FL_ENC_UTF_8),
                  0);
    // Adds a part streamed by `source_generee`. Deflate at level 1 keeps compressing the repeated
    // parts fast, and a sheet inflating to 70 MB is stored as a small archive.
    const auto ajoute = [archive](const char *nom, const PartieGeneree &p) {
        zip_source_t *source = zip_source_function(archive, source_generee, new Lecture(p));
        const zip_int64_t i = zip_file_add(archive, nom, source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(i, 0);
        zip_set_file_compression(archive, zip_uint64_t(i), ZIP_CM_DEFLATE, 1);
    };
    ajoute("xl/worksheets/sheet1.xml", feuille);
    if (partagees_generees)
        ajoute("xl/sharedStrings.xml", *partagees_generees);
    // Every source is read and compressed here; a failing source shows up as a failed close.
    ASSERT_EQ(zip_close(archive), 0);

    // After the archive is written, each generated part that asks for a false size gets its
    // headers patched. A null shared strings pointer is skipped.
    for (const auto &[nom, p] : {std::pair{"xl/worksheets/sheet1.xml", &feuille}, std::pair{"xl/sharedStrings.xml", partagees_generees}})
        if (p && p->taille_declaree >= 0) {
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QByteArray octets = f.readAll();
            declare_taille(octets, nom, quint32(p->taille_declaree));
            // The bytes written have the same length as those read, so the file is overwritten in
            // place with only the size fields changed.
            f.seek(0);
            f.write(octets);
        }
}

// Puts before the workbook's sheet a hidden one, "ANCIENS", holding
// `lignes`; with `toutes`, hides the sheet "Banque" too.
void ajoute_feuille_masquee(const QString &chemin, const QByteArray &lignes, bool toutes = false)
{
    // "ANCIENS" comes first in the sheet order and is hidden. When `toutes` is set, "Banque" is
    // marked veryHidden too, so no sheet is visible.
    const QByteArray classeur = R"(<?xml version="1.0" encoding="UTF-8"?><workbook )" + ESPACE_NOMS
                                + R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
                                + R"(<sheet name="ANCIENS" sheetId="2" state="hidden" r:id="rId9"/><sheet name="Banque" sheetId="1" )"
                                + (toutes ? R"(state="veryHidden" )" : "") + R"(r:id="rId1"/></sheets></workbook>)";
    // These relationships list only the two worksheets, so a workbook given shared strings or
    // styles would lose its links to them. The callers here build sheets of inline strings only.
    const QByteArray liens =
        R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
        R"(<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet0.xml"/>)"
        "</Relationships>";
    const QByteArray feuille = "<worksheet " + ESPACE_NOMS + "><sheetData>" + lignes + "</sheetData></worksheet>";
    int code = 0;
    // Opened without `ZIP_TRUNCATE`. `ZIP_FL_OVERWRITE` replaces the workbook and its
    // relationships and adds or replaces sheet0, so calling this twice on one file works, as the
    // hidden sheet test does.
    zip_t *archive = zip_open(QFile::encodeName(chemin).constData(), 0, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto &[nom, octets] : {std::pair{"xl/workbook.xml", &classeur}, std::pair{"xl/_rels/workbook.xml.rels", &liens},
                                      std::pair{"xl/worksheets/sheet0.xml", &feuille}})
        ASSERT_GE(zip_file_add(archive, nom, zip_source_buffer(archive, octets->constData(), octets->size(), 0),
                               ZIP_FL_OVERWRITE),
                  0);
    ASSERT_EQ(zip_close(archive), 0);
}

// A sheet of the given rows with nothing repeated: everything after `<sheetData>` sits in the
// tail.
PartieGeneree feuille_de(const QByteArray &lignes)
{
    return {"<worksheet " + ESPACE_NOMS + "><sheetData>", "", 0, lignes + "</sheetData></worksheet>"};
}

// Escapes `&`, `<`, `>` and `"` before encoding, so a name such as "A&B" stays well-formed XML.
QByteArray xml_texte(const QString &t) { return t.toHtmlEscaped().toUtf8(); }

QByteArray texte(const QByteArray &reference, const QString &t)
{
    // `xml:space="preserve"` keeps leading and trailing spaces, so "   " in B4 and " 01234567" in
    // H4 reach the reader as typed.
    return R"(<c r=")" + reference + R"(" t="inlineStr"><is><t xml:space="preserve">)" + xml_texte(t) + "</t></is></c>";
}

QByteArray nombre(const QByteArray &reference, const QByteArray &v, int style = 0)
{
    // A cell with a cached numeric value and no type attribute. `style` indexes `cellXfs`, where 1
    // is the date format in `STYLES_DATE`.
    return R"(<c r=")" + reference + R"(" s=")" + QByteArray::number(style) + R"("><v>)" + v + "</v></c>";
}

QByteArray formule(const QByteArray &reference, const QByteArray &f, int style = 0)
{
    // A formula cell with no `<v>`: its value is missing until a program such as LibreOffice
    // computes and stores it.
    return R"(<c r=")" + reference + R"(" s=")" + QByteArray::number(style) + R"("><f>)" + f + "</f></c>";
}

QByteArray rangee(int r, const QByteArray &cellules)
{
    return R"(<row r=")" + QByteArray::number(r) + R"(">)" + cellules + "</row>";
}

QByteArray titres()
{
    QByteArray cellules;
    // Column letters are built as one character from 'A', and each header is the title the bank
    // class expects at that column.
    for (int c = 0; c < champ_adherent::NB; ++c)
        cellules += texte(QByteArray(1, char('A' + c)) + "1", BanqueCR_Excel::TITRES().at(c));
    return rangee(1, cellules);
}

// Style 1 shows its number as a date, as LibreOffice writes it.
const QByteArray STYLES_DATE = R"(<numFmts count="1"><numFmt numFmtId="165" formatCode="dd/mm/yyyy"/></numFmts>)"
                               R"(<cellXfs count="2"><xf numFmtId="164"/><xf numFmtId="165"/></cellXfs>)";

// Each test runs in the temporary root set up by `RacineTemporaire`. The workbook path comes from
// `BanqueCR_Excel` for the local bank, so it is where `recupere_fichier_EXCEL` looks.
class RestaurationClasseurTest : public RacineTemporaire
{
protected:
    void SetUp() override
    {
        RacineTemporaire::SetUp();
        // The workbook folder must exist before `zip_open` can create a file in it.
        QDir().mkpath(paths().excel());
    }
    QString classeur() const { return BanqueCR_Excel(classeur_banque::BANQUE_LOCALE).chemin(); }

    // The refusal's message; a failure when the restore is accepted.
    QString refus()
    {
        // A refusal is a thrown `CarreauError`. If nothing is thrown, the test fails and an empty
        // message is returned, so any following `HasSubstr` check fails as well.
        try {
            classeur_banque::recupere_fichier_EXCEL();
        } catch (const CarreauError &e) {
            return e.message();
        }
        ADD_FAILURE() << "not refused";
        return {};
    }
};

} // namespace

// Row 2 has an escaped NUL, row 5 an escaped ESC and a lone high surrogate. These are removed and
// their rows reported, while row 6's escaped surrogate pair decodes to one emoji. Row 3 is absent
// and row 4 holds only spaces, so both are reported as blank and left out, leaving rows 2, 5 and
// 6. I5 "13" and J5 "42" come back zero-padded as "013" and "0042".
TEST_F(RestaurationClasseurTest, inlineStringsWithoutSharedStringsBlankRowsDuplicatesAndControlCharacters)
{
    // Written by another tool: inline strings, no shared strings part, no
    // styles; NUL, ESC and a lone surrogate escaped as Excel escapes them.
    ecrit_classeur(classeur(),
                   feuille_de(titres()
                              + rangee(2, texte("B2", "MARTIN") + texte("C2", "JEAN_x0000_") + texte("D2", "01/02/1990")
                                              + texte("H2", "01234567"))
                              // Row 3 absent; row 4 holds blanks only.
                              + rangee(4, texte("B4", "   ") + texte("C4", ""))
                              + rangee(5, texte("B5", "DU_x001B_PONT") + texte("C5", "ÉLO_xD800_DIE")
                                              + texte("H5", "01234567") + nombre("I5", "13") + nombre("J5", "42"))
                              + rangee(6, texte("B6", "SOURIRE _xD83D__xDE00_") + texte("X6", "une note"))));
    const std::optional<BanqueCR_Excel::Restauration> r = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(r);
    // Three rows are kept out of five written, and each is widened to the bank's full field count
    // even though most cells are missing.
    ASSERT_EQ(r->lignes.size(), 3);
    for (const lineAdherent &l : r->lignes)
        EXPECT_EQ(l.taille(), champ_adherent::NB);
    EXPECT_EQ(r->lignes.at(0).valeur(champ_adherent::prenom), "JEAN");
    EXPECT_EQ(r->lignes.at(0).valeur(champ_adherent::Naissance), "01/02/1990");
    EXPECT_EQ(r->lignes.at(1).valeur(champ_adherent::nom), "DUPONT");
    EXPECT_EQ(r->lignes.at(1).valeur(champ_adherent::prenom), "ÉLODIE");
    EXPECT_EQ(r->lignes.at(1).valeur(champ_adherent::Num_comite), "013");
    EXPECT_EQ(r->lignes.at(1).valeur(champ_adherent::Num_club), "0042");
    EXPECT_EQ(r->lignes.at(2).valeur(champ_adherent::nom), QStringLiteral("SOURIRE \U0001F600"));
    // The same licence on rows 2 and 5 is reported with each player but both rows are kept. X6
    // lies past column W, so its value is dropped and reported.
    EXPECT_THAT(r->rapport,
                ::testing::ElementsAre("2 lignes vides du classeur ne sont pas reprises : lignes 3, 4.",
                                       "La licence 01234567 figure 2 fois, lignes 2 (MARTIN JEAN), 5 (DUPONT ÉLODIE) : les 2 joueurs sont repris.",
                                       "Les valeurs au-delà de la colonne W (LicenceCR) ne sont pas reprises : lignes 6.",
                                       "Des caractères de contrôle ont été retirés : lignes 2, 5."));

    // Saved and read back from the disk: the same characters.
    EXPECT_EQ(classeur_banque::enregistre_restauration(r->lignes).note, QString());
    // Saving with no damaged file gives an empty note, and the bank read back from disk equals the
    // rows restored.
    EXPECT_EQ(lecture_bk_locale(), r->lignes);
}

// One licence written in other forms (without its leading zero, in
// full-width digits) is one licence: each row takes its one form, and the
// note names each row with its player.
TEST_F(RestaurationClasseurTest, oneLicenceInSeveralFormsIsStoredInOneAndNamedOnEachRow)
{
    // "1234567" lacks the leading zero, row 3 uses full-width digits, and row 4 has a leading
    // space. All three become "01234567" and are counted as one licence in the note. "12345678"
    // stays apart.
    ecrit_classeur(classeur(),
                   feuille_de(titres() + rangee(2, texte("B2", "MARTIN") + texte("C2", "JEAN") + texte("H2", "1234567"))
                              + rangee(3, texte("B3", "DUPONT") + texte("C3", "LUC") + texte("H3", "０１２３４５６７"))
                              + rangee(4, texte("B4", "DURAND") + texte("C4", "ANNE") + texte("H4", " 01234567"))
                              + rangee(5, texte("B5", "LEGRAND") + texte("C5", "ZOÉ") + texte("H5", "12345678"))));
    const std::optional<BanqueCR_Excel::Restauration> r = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(r);
    QStringList licences;
    for (const lineAdherent &l : r->lignes)
        licences.append(l.valeur(champ_adherent::Licence));
    EXPECT_EQ(licences, (QStringList{"01234567", "01234567", "01234567", "12345678"}));
    EXPECT_THAT(r->rapport, ::testing::ElementsAre("La licence 01234567 figure 3 fois, lignes 2 (MARTIN JEAN), 3 (DUPONT "
                                                   "LUC), 4 (DURAND ANNE) : les 3 joueurs sont repris."));
}

// A player on two rows, his club taken whole from the later one that gives
// no club name: his one line takes the name the federation's club list
// gives it.
TEST_F(RestaurationClasseurTest, aMergedClubWithoutANameTakesItFromTheFederationsClubList)
{
    // The federation's club list: one club per line as comité and club number, a slash, then the
    // club's name.
    ecritFichier("Gestion_Concours/Base.club", "0130099/PETANQUE NEUVE\r\n0840042/LA BOULE DU SUD\r\n");
    // Both rows carry licence 13000020 under one name and merge into one line. Row 3's club
    // 084/0042 replaces row 2's entirely, including row 2's name "PETANQUE NEUVE". Row 3 gives no
    // name, so the name is looked up in the list as "LA BOULE DU SUD".
    ecrit_classeur(classeur(),
                   feuille_de(titres()
                              + rangee(2, texte("B2", "MOREAU") + texte("C2", "JEAN") + texte("G2", "PETANQUE NEUVE")
                                              + texte("H2", "13000020") + texte("I2", "013") + texte("J2", "0099"))
                              + rangee(3, texte("B3", "MOREAU") + texte("C3", "JEAN") + texte("H3", "13000020")
                                              + texte("I3", "084") + texte("J3", "0042"))));
    const std::optional<BanqueCR_Excel::Restauration> r = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->lignes.size(), 1);
    const lineAdherent &moreau = r->lignes.first();
    EXPECT_EQ((moreau.valeur(champ_adherent::Num_comite) + "/" + moreau.valeur(champ_adherent::Num_club) + "/"
               + moreau.valeur(champ_adherent::Nom_Club))
                  .toStdString(),
              "084/0042/LA BOULE DU SUD");
}

TEST_F(RestaurationClasseurTest, hostileWorkbooksAreRefusedWithTheBankUnchangedAndMemoryBounded)
{
    // A bank of one line of 23 "X", saved so each refused case can be checked against these exact
    // bytes.
    banque_adherents banque{lineAdherent(QStringList(23, "X"))};
    enregistre_bk_locale(banque);
    const QByteArray avant = contenuFichier(chemin_bk_locale());

    const QByteArray une_valeur = rangee(2, texte("B2", "MARTIN"));
    // 70 × 1024 × 1024 / 6 = 12233386 empty rows of 6 bytes, 73400316 bytes in all, which is over
    // the 64 MB limit.
    const qint64 lignes_bombe = 70LL * 1024 * 1024 / 6; // 70 MB of "<row/>"
    struct Cas
    {
        const char *nom;
        PartieGeneree feuille;
        std::optional<PartieGeneree> partagees;
        QByteArray styles;
        const char *message;
    };
    // Each case builds one workbook that must be refused with the given words. The cases cover
    // sizes (a far cell, a sheet or shared strings over 64 MB, too many strings, a text over 1000
    // characters) and an understated size. They also cover a DTD with entities and values the bank
    // cannot take: formulas without a cached value, errors, NaN and infinity, inexact or
    // fractional licences, a number where a date is expected, a date as a licence, a boolean, and
    // a cell given twice.
    const QList<Cas> cas{
        {"a far column and a far row", feuille_de(titres() + rangee(2, texte("ALL2", "x")) + rangee(999999, texte("B999999", "y"))),
         {}, {}, "la cellule B999999 (ligne 999999, colonne B) est au-delà des 50001 lignes"},
        {"a far row", feuille_de(titres() + rangee(999999, texte("B999999", "y"))), {}, {}, "au-delà des 50001 lignes"},
        {"a sheet that inflates to 70 MB",
         {"<worksheet " + ESPACE_NOMS + "><sheetData>", "<row/>", lignes_bombe, "</sheetData></worksheet>"},
         {}, {}, "dépasse 64 Mo une fois décompressée"},
        {"the same, its headers saying 1 KB",
         {"<worksheet " + ESPACE_NOMS + "><sheetData>", "<row/>", lignes_bombe, "</sheetData></worksheet>", 1024},
         {}, {}, "ne peut pas être lu"},
        {"50 million empty shared strings", feuille_de(titres() + une_valeur), PartieGeneree{"<sst " + ESPACE_NOMS + ">", "<si/>", 50000000, "</sst>"},
         {}, "dépasse 64 Mo"},
        {"1.2 million empty shared strings", feuille_de(titres() + une_valeur), PartieGeneree{"<sst " + ESPACE_NOMS + ">", "<si/>", 1200000, "</sst>"},
         {}, "plus de 1150023 textes"},
        {"a cell of 2 million characters",
         feuille_de(titres() + rangee(2, R"(<c r="B2" t="s"><v>0</v></c>)")),
         PartieGeneree{"<sst " + ESPACE_NOMS + "><si><t>", "x", 2000000, "</t></si></sst>"}, {},
         "la cellule B2 (ligne 2, colonne B) contient un texte de plus de 1000 caractères"},
        {"entities declared", {"<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                               "<worksheet " + ESPACE_NOMS + "><sheetData>", "", 0, titres() + rangee(2, "<c r=\"B2\" t=\"inlineStr\"><is><t>&b;</t></is></c>") + "</sheetData></worksheet>"},
         {}, {}, "déclaration de type de document"},
        {"a formula without its value", feuille_de(titres() + rangee(2, texte("B2", "MARTIN") + formule("C2", "A1&amp;B1"))),
         {}, {}, "la cellule C2 (ligne 2, colonne C) contient une formule dont la valeur n'est pas enregistrée"},
        {"an error value", feuille_de(titres() + rangee(7, texte("B7", "MARTIN") + R"(<c r="H7" t="e"><f>1/0</f><v>#DIV/0!</v></c>)")),
         {}, {}, "la cellule H7 (ligne 7, colonne H) contient l'erreur « #DIV/0! »"},
        {"not a number", feuille_de(titres() + rangee(2, nombre("A2", "nan"))), {}, {}, "la cellule A2 (ligne 2, colonne A) contient « nan » au lieu d'un nombre"},
        {"infinite", feuille_de(titres() + rangee(2, nombre("K2", "inf"))), {}, {}, "la cellule K2 (ligne 2, colonne K) contient « inf »"},
        {"a licence past the exact digits", feuille_de(titres() + rangee(3, nombre("H3", "1e20"))), {}, {},
         "la cellule H3 (ligne 3, colonne H) « Licence » contient le nombre 1e+20"},
        {"a licence with decimals", feuille_de(titres() + rangee(3, nombre("H3", "1234567.5"))), {}, {},
         "la cellule H3 (ligne 3, colonne H) « Licence » contient le nombre 1234567.5"},
        {"a birth date as a plain number", feuille_de(titres() + rangee(4, nombre("D4", "32874"))), {}, {},
         "la cellule D4 (ligne 4, colonne D) « Naissance » contient le nombre 32874 au lieu d'une date"},
        {"a date as a licence", feuille_de(titres() + rangee(4, nombre("H4", "32874", 1))), {}, STYLES_DATE,
         "la cellule H4 (ligne 4, colonne H) « Licence » contient une date (01/01/1990)"},
        {"a logical value", feuille_de(titres() + rangee(2, R"(<c r="L2" t="b"><v>1</v></c>)")), {}, {}, "valeur logique"},
        {"a cell twice", feuille_de(titres() + rangee(2, texte("B2", "MARTIN") + texte("C2", "JEAN") + texte("B2", "DUPONT"))),
         {}, {}, "la cellule B2 (ligne 2, colonne B) figure deux fois"},
    };
    // Measurement starts before the loop, so every case counts toward the 200 MB bound checked at
    // the end.
    demarre_releve();
    const qint64 memoire_avant = memoire_de_depart();
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // The literal shared strings stay empty; a case's generated shared strings part, if it has
        // one, is streamed in instead.
        ecrit_classeur(classeur(), c.feuille, {}, c.styles, c.partagees ? &*c.partagees : nullptr);
        const QString message = refus();
        EXPECT_THAT(message.toStdString(), HasSubstr(c.message));
        // Every refusal ends by saying the local bank is unchanged, and the file's bytes are
        // compared to prove it.
        EXPECT_THAT(message.toStdString(), HasSubstr("La banque locale n'est pas changée."));
        EXPECT_EQ(contenuFichier(chemin_bk_locale()), avant);
    }
    // Nothing near the sizes those workbooks announce was ever allocated.
    EXPECT_LT(memoire_supplementaire_mo(memoire_avant), 200);
}

// The organizer sees the first visible sheet: that one is restored, and the
// hidden one before it is named. Invisible characters pasted from a web page
// are taken out and reported, a letter with a combining accent is the same
// letter as its precomposed one, and a row naming nobody is left out and
// reported.
TEST_F(RestaurationClasseurTest, theFirstVisibleSheetIsRestoredWithNamesUnderTheCharacterRule)
{
    // Row 2 holds a zero-width space and a right-to-left override, and row 3 holds the escaped
    // _xFFFF_; all three are removed. Row 4 has a licence and a year but only a space for a name,
    // so it is left out. Row 5 starts with E plus a combining acute.
    ecrit_classeur(classeur(),
                   feuille_de(titres() + rangee(2, texte("B2", "MAR\u200BTIN") + texte("C2", "JE\u202EAN"))
                              + rangee(3, texte("B3", "DURAND") + texte("C3", "L_xFFFF_ÉA"))
                              + rangee(4, texte("B4", " ") + texte("H4", "01234567") + nombre("K4", "2025"))
                              + rangee(5, texte("B5", "E\u0301TIENNE") + texte("C5", "PAUL"))));
    // The hidden "ANCIENS" is placed first, but "Banque" is the first visible sheet, so ANCIEN's
    // row is not restored and the sheet is named in the report.
    ajoute_feuille_masquee(classeur(), titres() + rangee(2, texte("B2", "ANCIEN")));
    const std::optional<BanqueCR_Excel::Restauration> r = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(r);
    QStringList noms;
    for (const lineAdherent &l : r->lignes)
        noms.append(cle_nom_prenom(l));
    // The combined É of row 5 comes back as the single precomposed U+00C9.
    EXPECT_EQ(noms, QStringList({"MARTIN JEAN", "DURAND LÉA", "\u00C9TIENNE PAUL"}));
    EXPECT_THAT(r->rapport,
                ::testing::ElementsAre("1 ligne du classeur sans nom ni prénom n'est pas reprise : ligne 4.",
                                       "Des caractères de contrôle ont été retirés : lignes 2, 3.",
                                       "La feuille masquée « ANCIENS » du classeur n'est pas reprise : seule la feuille "
                                       "« Banque » l'est."));

    // Called again with `toutes`, it overwrites the same members, now with both sheets hidden, so
    // the restore is refused and both sheets are named.
    ajoute_feuille_masquee(classeur(), titres() + rangee(2, texte("B2", "ANCIEN")), true);
    EXPECT_THAT(refus().toStdString(), HasSubstr("toutes ses feuilles sont masquées (« ANCIENS », « Banque »)"));
}

// A file that is not an .xlsx workbook says what it is.
TEST_F(RestaurationClasseurTest, aProtectedOrOpenDocumentWorkbookIsNamedAsSuch)
{
    // Writes an archive of the given members and can encrypt one of them with AES-256, which is
    // what libzip needs to produce a protected archive member.
    const auto ecrit_archive = [this](const QList<QPair<QByteArray, QByteArray>> &membres, const char *chiffre = nullptr) {
        int code = 0;
        zip_t *archive = zip_open(QFile::encodeName(classeur()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        for (const auto &[nom, octets] : membres) {
            const zip_int64_t i = zip_file_add(archive, nom.constData(),
                                               zip_source_buffer(archive, octets.constData(), octets.size(), 0), 0);
            ASSERT_GE(i, 0);
            if (chiffre && nom == chiffre) {
                ASSERT_EQ(zip_file_set_encryption(archive, zip_uint64_t(i), ZIP_EM_AES_256, "secret"), 0);
            }
        }
        ASSERT_EQ(zip_close(archive), 0);
    };
    // The eight-byte signature of a compound file followed by zeros, enough for the restore to
    // take the file as one rather than as a ZIP archive.
    const QByteArray composite = QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + QByteArray(4096, '\0');
    const struct
    {
        const char *cas;
        std::function<void()> ecrit;
        const char *message;
    } cas[] = {
        {"encrypted by Excel (a compound file)", [&] { ecritFichier(QDir(racine()).relativeFilePath(classeur()), composite); },
         "il est protégé par un mot de passe"},
        {"encrypted in its archive",
         [&] { ecrit_archive({{"xl/workbook.xml", "<workbook/>"}, {"[Content_Types].xml", "<Types/>"}}, "xl/workbook.xml"); },
         "il est protégé par un mot de passe"},
        {"OpenDocument renamed", [&] { ecrit_archive({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", "<x/>"}}); },
         "c'est un classeur OpenDocument (.ods) : enregistrez-le au format Excel (.xlsx)"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        c.ecrit();
        EXPECT_THAT(refus().toStdString(), HasSubstr(c.message));
    }
}

// The workbook is first written here, then saved again by LibreOffice, which fills in formula
// values. The restore then reads LibreOffice's output, not the hand-made file.
TEST_F(RestaurationClasseurTest, aWorkbookSavedByLibreOfficeKeepsEveryLicenceDigitAndDate)
{
    // The club's spreadsheet: licences typed as numbers (leading zero lost),
    // in scientific notation, computed by a formula; real date cells; a
    // rank computed by a formula. LibreOffice computes and stores the values.
    QTemporaryDir source;
    // H2 is 1234567 and H4 is 12345670/10, so both are 01234567 once padded; H3 in scientific
    // notation is 12345678. D2 and D3 hold 32874 and 36526 under the date style (01/01/1990 and
    // 01/01/2000). D4 is a DATE formula for 03/02/2001. Column A ranks 1, 2, 3 by ROW()-1.
    ecrit_classeur(source.filePath("banque localeCR.xlsx"),
                   feuille_de(titres()
                              + rangee(2, formule("A2", "ROW()-1") + texte("B2", "MARTIN") + nombre("D2", "32874", 1)
                                              + nombre("H2", "1234567") + nombre("I2", "13") + nombre("J2", "42"))
                              + rangee(3, formule("A3", "ROW()-1") + texte("B3", "DUPONT") + nombre("D3", "36526", 1)
                                              + nombre("H3", "1.2345678E7") + texte("I3", "084") + nombre("K3", "2025"))
                              + rangee(4, formule("A4", "ROW()-1") + texte("B4", "DURAND") + formule("D4", "DATE(2001,2,3)", 1)
                                              + formule("H4", "12345670/10") + nombre("W4", "1990003"))),
                   {}, STYLES_DATE);
    // The converted workbook is written to the workbook folder, where the restore reads it.
    convertit_libreoffice({source.filePath("banque localeCR.xlsx")}, "xlsx", paths().excel());

    const std::optional<BanqueCR_Excel::Restauration> r = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(r);
    ASSERT_EQ(r->lignes.size(), 3);
    const auto champs = [&r](int c) {
        QStringList v;
        for (const lineAdherent &l : r->lignes)
            v.append(l.valeur(c));
        return v;
    };
    EXPECT_EQ(champs(champ_adherent::Licence), (QStringList{"01234567", "12345678", "01234567"}));
    EXPECT_EQ(champs(champ_adherent::Naissance), (QStringList{"01/01/1990", "01/01/2000", "03/02/2001"}));
    // The number 13 comes back as "013" and 42 as "0042", while I3's text "084" is kept as typed.
    // Cells left empty stay empty.
    EXPECT_EQ(champs(champ_adherent::Num_comite), (QStringList{"013", "084", ""}));
    EXPECT_EQ(champs(champ_adherent::Num_club), (QStringList{"0042", "", ""}));
    EXPECT_EQ(champs(champ_adherent::LicenceCR), (QStringList{"", "", "1990003"}));
    EXPECT_EQ(champs(champ_adherent::rang), (QStringList{"1", "2", "3"}));
    // K3's 2025 is stored as an integer rather than as text.
    EXPECT_TRUE(r->lignes.at(1).estEntier(champ_adherent::Reprise));
    EXPECT_THAT(r->rapport, ::testing::ElementsAre("La licence 01234567 figure 2 fois, lignes 2 (MARTIN), 4 (DURAND) : les 2 joueurs sont repris."));

    // Formulas whose value is an error, a licence past the exact digits:
    // each refused with its cell named.
    struct Refus
    {
        QByteArray ligne;
        const char *message;
    };
    // LibreOffice stores #DIV/0! for 1/0 and #VALUE! for VALUE("a"), and a refusal names the error
    // with its cell. 1e20 is past the digits a double holds exactly, so it is refused as a
    // licence.
    const QList<Refus> refus_attendus{
        {rangee(2, texte("B2", "MARTIN") + formule("C2", "1/0")), "la cellule C2 (ligne 2, colonne C) contient l'erreur « #DIV/0! »"},
        {rangee(5, texte("B5", "MARTIN") + formule("H5", "VALUE(\"a\")")), "la cellule H5 (ligne 5, colonne H) contient l'erreur « #VALUE! »"},
        {rangee(3, texte("B3", "MARTIN") + nombre("H3", "1e20")), "la cellule H3 (ligne 3, colonne H) « Licence » contient le nombre 1e+20"},
    };
    QStringList fichiers;
    for (int i = 0; i < refus_attendus.size(); ++i) {
        fichiers.append(source.filePath(QStringLiteral("refus%1.xlsx").arg(i)));
        ecrit_classeur(fichiers.last(), feuille_de(titres() + refus_attendus.at(i).ligne));
    }
    QTemporaryDir sortie;
    // The paths of the saved workbooks, in the order of `fichiers`. A missing entry yields an
    // empty path and makes the copy below fail.
    const QStringList enregistres = convertit_libreoffice(fichiers, "xlsx", sortie.path());
    for (int i = 0; i < refus_attendus.size(); ++i) {
        SCOPED_TRACE(refus_attendus.at(i).message);
        // `QFile::copy` does not overwrite an existing file, so the previous case's workbook is
        // removed first.
        QFile::remove(classeur());
        ASSERT_TRUE(QFile::copy(enregistres.value(i), classeur()));
        EXPECT_THAT(refus().toStdString(), HasSubstr(refus_attendus.at(i).message));
    }
}

// Three lines with ranks 1 to 3 and licences 08400000 to 08400002, saved both as the bank file and
// as its workbook.
TEST_F(RestaurationClasseurTest, anUnreadableBankIsRepairedFromItsWorkbookAndKeptAside)
{
    banque_adherents banque;
    for (int i = 0; i < 3; ++i) {
        lineAdherent l(champ_adherent::NB);
        l.metEntier(champ_adherent::rang, i + 1);
        l.met(champ_adherent::nom, QStringLiteral("NOM%1").arg(i));
        l.met(champ_adherent::Licence, QStringLiteral("0840000%1").arg(i));
        banque.append(l);
    }
    enregistre_bk_locale(banque);
    classeur_banque::sauvegarde_sur_excel(banque);

    // The bank file damaged: it can no longer be read.
    const QByteArray abime = "pas une banque";
    // The bank's file is overwritten with bytes that cannot be read as a bank, which the next line
    // checks.
    ecritFichier("Donnees_ruvorUZ/banquesCR/bk_locale_CR.pickle", abime);
    ASSERT_THROW(lecture_bk_locale(), CarreauError);

    const std::optional<BanqueCR_Excel::Restauration> r = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(r);
    // Restoring over the unreadable file keeps it aside under a name with a timestamp and returns
    // a note naming it with native separators.
    const QString note = classeur_banque::enregistre_restauration(r->lignes).note;
    EXPECT_EQ(lecture_bk_locale(), banque);
    const QStringList gardes = QDir(dossier_banquesCR()).entryList({"bk_locale_CR.endommage-*.pickle"}, QDir::Files);
    ASSERT_EQ(gardes.size(), 1);
    EXPECT_THAT(gardes.first().toStdString(),
                ::testing::MatchesRegex("bk_locale_CR\\.endommage-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}\\.pickle"));
    // The kept file holds the damaged bytes unchanged.
    EXPECT_EQ(contenuFichier(cheminJoint(dossier_banquesCR(), gardes.first())), abime);
    EXPECT_THAT(note.toStdString(), HasSubstr(QDir::toNativeSeparators(gardes.first()).toStdString()));

    // A readable bank is simply replaced: nothing more is kept aside.
    EXPECT_EQ(classeur_banque::enregistre_restauration(r->lignes).note, QString());
    // Still only the one kept-aside file: a readable bank file is replaced without keeping a copy.
    EXPECT_EQ(QDir(dossier_banquesCR()).entryList({"*.endommage-*"}, QDir::Files).size(), 1);
}

// A workbook whose visible sheet holds notes is refused; when the bank's
// columns stand on a hidden sheet, the refusal names that sheet.
TEST_F(RestaurationClasseurTest, aHiddenSheetHoldingTheBankIsNamedInTheRefusal)
{
    // A visible first sheet of notes, whose A1 fails the check for the "Rang" title.
    const QByteArray notes = rangee(1, texte("A1", "liste du bureau")) + rangee(2, texte("A2", "réunion le 3 mai"));
    ecrit_classeur(classeur(), feuille_de(notes));
    ajoute_feuille_masquee(classeur(), titres() + rangee(2, texte("B2", "MARTIN") + texte("C2", "JEAN")));
    const std::string message = refus().toStdString();
    // The refusal quotes the title found in column 1 and the one expected.
    EXPECT_THAT(message, HasSubstr("la colonne 1 s'intitule « liste du bureau » au lieu de « Rang »"));
    // The hidden sheet carries the bank's titles, so the refusal points to it and says how to make
    // it the first visible sheet.
    EXPECT_THAT(message, HasSubstr("Les colonnes de la banque sont sur la feuille « ANCIENS », qui est masquée : "
                                   "affichez-la et placez-la avant la feuille « Banque »"));

    // A hidden sheet of other columns is not named.
    ecrit_classeur(classeur(), feuille_de(notes));
    // This hidden sheet's header row is not the bank's, so the refusal must not mention it.
    ajoute_feuille_masquee(classeur(), rangee(1, texte("A1", "Rang") + texte("B1", "Prénom")));
    EXPECT_THAT(refus().toStdString(), ::testing::Not(HasSubstr("ANCIENS")));
}

} // namespace fichier_RestaurationClasseurTest
