/*
 * Feeds the table loader XML built in memory and checks the rows it returns and the place its
 * errors name. The helpers wrap row text in a root element, run it through TableLoader::Parse and
 * then one of the Read functions, and return the filled vector. Both steps may throw TableError,
 * which ErrorOf turns into a string to search. Messages count rows from 1 and start with the table
 * name passed in, so that name goes to both steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TableError.h"
#include "core/TableLoader.h"

using namespace blockshot;

namespace {

// Width and height default to a valid 1, so a case spells out just the attribute it breaks. The id
// is 1 in each row, which the reader accepts.
std::string EnemyRow(const std::string& col, const std::string& width = "1", const std::string& height = "1") {
    return "<r id=\"1\" col=\"" + col + "\" width=\"" + width + "\" height=\"" + height + "\" count=\"1\"/>";
}

// Valid filler: ReadEnemies refuses a table of fewer than 7 rows, so a test of anything else tops
// its table up with these.
std::string EnemyRows(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i) rows += EnemyRow("5");
    return rows;
}

std::vector<EnemyState> Enemies(const std::string& rows) {
    std::vector<EnemyState> out;
    // The root has to be called Enemy, the last part of the table name; another root is refused
    // before any row is read.
    TableLoader::ReadEnemies(TableLoader::Parse("Data/Enemy", "<Enemy>" + rows + "</Enemy>"), "Data/Enemy", out);
    return out;
}

std::vector<SuitData> Suits(const std::string& rows) {
    std::vector<SuitData> out;
    TableLoader::ReadSuits(TableLoader::Parse("Data/Suit", "<Suit>" + rows + "</Suit>"), "Data/Suit", out);
    return out;
}

// Takes the enum and boolean values as raw text, so a test can write spellings the reader must
// refuse.
std::string SuitRow(const std::string& type, const std::string& unlock, const std::string& deblocking) {
    return "<r name=\"7\" type=\"" + type + "\" width=\"1\" height=\"2\" unlockType=\"" + unlock +
           "\" progress=\"0\" data=\"5\" deblocking=\"" + deblocking + "\" dressing=\"false\"/>";
}

// The message of the TableError that reading `fn` throws.
template <class Fn>
std::string ErrorOf(Fn&& fn) {
    // Other exception types pass through and fail the test. When nothing is thrown, the text
    // returned below holds none of the fragments the tests look for, so a table wrongly accepted
    // fails too.
    try {
        fn();
    } catch (const TableError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(TableLoader, ReadsEnemyRowsInDocumentOrder) {
    // Four rows written out and three of filler make the required 7. The elements are called a, b,
    // c and d because the name of a row element plays no part in reading it.
    const auto rows = Enemies(
        "<a id=\"1\" col=\"5\" width=\"180\" height=\"180.5\" count=\"1,2,3,4,5\"/>"
        "<b id=\" -2 \" col=\"+4\" width=\"225\" height=\"1e2\" count=\"1,,0,\"/>"
        "<c id=\"3\" col=\"1\" width=\"1\" height=\"1\" count=\" 7 \"/>"
        "<d id=\"4\" col=\"1\" width=\"1\" height=\"1\" count=\"\"/>" +
        EnemyRows(3));
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].col, 5);
    EXPECT_FLOAT_EQ(rows[0].height, 180.5f);
    EXPECT_EQ(rows[0].count, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(rows[1].id, -2) << "integers take a sign and blanks around them";
    EXPECT_EQ(rows[1].col, 4);
    // Decimal numbers may carry an exponent: 1e2 reads as 100.
    EXPECT_FLOAT_EQ(rows[1].height, 100.0f);
    EXPECT_EQ(rows[1].count, (std::vector<std::string>{"1", "", "0", ""})) << "three commas give four entries";
    EXPECT_EQ(rows[2].count, (std::vector<std::string>{" 7 "})) << "entries are not trimmed";
    // An empty attribute gives a list with one empty entry, not an empty list, by the same rule
    // that gives one entry more than there are commas.
    EXPECT_EQ(rows[3].count, (std::vector<std::string>{""}));
}

TEST(TableLoader, ReadsAttributesIncludingDuplicates) {
    std::vector<AttributeData> out;
    TableLoader::ReadAttributes(
        TableLoader::Parse("Data/Attribute",
                           "<Attribute>"
                           "<r name=\"attack\" level=\"1\" levelCoefficient=\"1\" expend=\"150\" expendCoefficient=\"0.35\"/>"
                           "<r name=\"attack\" level=\"2\" levelCoefficient=\"0.5\" expend=\"1\" expendCoefficient=\"0\"/>"
                           "</Attribute>"),
        "Data/Attribute", out);
    // Two rows called attack both stay, in document order; the reader neither merges nor refuses a
    // repeated name.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].name, "attack");
    EXPECT_FLOAT_EQ(out[0].expendCoefficient, 0.35f);
    EXPECT_EQ(out[1].level, 2);
}

TEST(TableLoader, SuitEnumsByExactNameOrDecimalAndBooleansInAnyCase) {
    const auto suits = Suits(SuitRow("equip", "score", "true") + SuitRow("weapon", "advertising", "FALSE") +
                             SuitRow("1", "3", "TrUe") + SuitRow(" 0 ", "1", "false"));
    // The third and fourth rows give the enums as numbers, where 1 is weapon, 3 is christmas and a
    // 0 with blanks around it is equip.
    ASSERT_EQ(suits.size(), 4u);
    EXPECT_EQ(suits[0].type, SuitType::equip);
    EXPECT_TRUE(suits[0].deblocking);
    EXPECT_EQ(suits[1].type, SuitType::weapon);
    EXPECT_EQ(suits[1].unlockType, UnlockType::advertising);
    EXPECT_FALSE(suits[1].deblocking);
    EXPECT_EQ(suits[2].type, SuitType::weapon);
    EXPECT_EQ(suits[2].unlockType, UnlockType::christmas);
    EXPECT_TRUE(suits[2].deblocking);
    EXPECT_EQ(suits[3].type, SuitType::equip);
    EXPECT_FLOAT_EQ(suits[0].height, 2.0f);
    EXPECT_FLOAT_EQ(suits[0].data, 5.0f);
}

// One faulty table: the label shown on failure, the rows put under the root, and a fragment of the
// error expected for them.
struct BadTable {
    const char* what;
    std::string rows;
    const char* message;  // expected somewhere in the error
};

class TableErrors : public ::testing::TestWithParam<BadTable> {};

TEST_P(TableErrors, NameTheFileRowAndAttribute) {
    const BadTable& bad = GetParam();
    const std::string message = ErrorOf([&] { Suits(bad.rows); });
    EXPECT_NE(message.find("Data/Suit"), std::string::npos) << message;
    // Looks for a fragment, so the rest of the wording may change while row number and attribute
    // name must stay.
    EXPECT_NE(message.find(bad.message), std::string::npos) << bad.what << ": " << message;
}

// A valid row in front moves the faulty one to row 2 or 3, which shows that the number in the
// message is really counted.
const std::string kGood = SuitRow("equip", "score", "true");

// Enum names are matched by case, a number must belong to a defined enumerator, and a decimal
// comma is refused. A comment or stray text directly under the root counts as a child at its own
// place, hence row 2 after one valid row.
INSTANTIATE_TEST_SUITE_P(
    Suit, TableErrors,
    ::testing::Values(
        BadTable{"capital W", kGood + SuitRow("Weapon", "score", "true"), "row 2: attribute 'type'"},
        BadTable{"undefined enumerator value", SuitRow("equip", "2", "true"), "row 1: attribute 'unlockType'"},
        BadTable{"not a boolean", SuitRow("equip", "score", "yes"), "row 1: attribute 'deblocking'"},
        BadTable{"not a number", "<r name=\"7\" type=\"equip\" width=\"1,5\" height=\"2\" unlockType=\"score\" "
                                 "progress=\"0\" data=\"5\" deblocking=\"true\" dressing=\"false\"/>",
                 "row 1: attribute 'width'"},
        BadTable{"missing attribute", kGood + kGood + "<r name=\"7\" type=\"equip\" width=\"1\" height=\"2\" "
                                                       "unlockType=\"score\" progress=\"0\" data=\"5\" deblocking=\"true\"/>",
                 "row 3: attribute 'dressing': missing"},
        BadTable{"comment under the root", kGood + "<!-- retired suit -->", "row 2: only row elements"},
        BadTable{"text under the root", kGood + "stray", "row 2: only row elements"}));

TEST(TableLoader, IntegerErrors) {
    const auto row = [](const char* col) {
        return "<r id=\"1\" col=\"" + std::string(col) + "\" width=\"1\" height=\"1\" count=\"1\"/>";
    };
    // Empty, blank, a fraction, doubled signs, trailing letters and a value beyond a 32-bit int:
    // the whole text has to be one integer that fits.
    for (const char* bad : {"", " ", "4.5", "+-4", "--4", "4x", "99999999999"}) {
        // A single row is too few for this table, yet the message names the attribute, because a
        // row is checked as it is read and the rows are counted afterwards.
        const std::string message = ErrorOf([&] { Enemies(row(bad)); });
        EXPECT_NE(message.find("Data/Enemy: row 1: attribute 'col'"), std::string::npos) << "'" << bad << "': " << message;
    }
}

TEST(TableLoader, EnemyValuesTheFieldDividesByOrSizesWith) {
    struct Case {
        std::string row;
        const char* message;
    };
    // Zero and negative sizes are quoted back as written. The value nan is refused as no number at
    // all, since a mere comparison with 0 is no sure way to catch it.
    for (const Case& c : {Case{EnemyRow("0"), "row 1: attribute 'col': '0' must be above 0"},
                          Case{EnemyRow("-5"), "row 1: attribute 'col': '-5' must be above 0"},
                          Case{EnemyRow("5", "0"), "row 1: attribute 'width': '0' must be above 0"},
                          Case{EnemyRow("5", "1", "-2.5"), "row 1: attribute 'height': '-2.5' must be above 0"},
                          Case{EnemyRow("5", "nan"), "row 1: attribute 'width': 'nan' is not a number"}}) {
        // Six more rows bring the table to 7, so the row count cannot be what is complained about.
        const std::string message = ErrorOf([&] { Enemies(c.row + EnemyRows(6)); });
        EXPECT_NE(message.find("Data/Enemy: " + std::string(c.message)), std::string::npos) << message;
    }
}

TEST(TableLoader, EnemyTableHoldsEveryRowThePlayFieldTakes) {
    // 6 is the largest count refused, and the check after the loop takes 7, so both sides of the
    // limit are covered.
    for (int rows : {0, 1, 3, 6}) {
        const std::string message = ErrorOf([&] { Enemies(EnemyRows(rows)); });
        EXPECT_NE(message.find("Data/Enemy: only " + std::to_string(rows) + " rows"), std::string::npos) << message;
        EXPECT_NE(message.find("at least 7"), std::string::npos) << message;
    }
    EXPECT_EQ(Enemies(EnemyRows(7)).size(), 7u);
}

// Each of these is not well-formed XML, though a lenient reader takes it in silence.
TEST(TableLoader, StrictXml) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const std::string good = SuitRow("equip", "score", "true");
    // A row with a percent sign where the name belongs; withName puts each odd name there.
    const std::string named = "<r name=\"%\" type=\"equip\" width=\"1\" height=\"2\" unlockType=\"score\" "
                              "progress=\"0\" data=\"5\" deblocking=\"true\" dressing=\"false\"/>";
    const auto withName = [&](const std::string& name) {
        // Works on a copy, so the template still has its percent sign for the next case.
        std::string row = named;
        return row.replace(row.find('%'), 1, name);
    };
    // good.substr(2) drops the opening bracket and the r, so the rest can follow a start that
    // already has a type, giving that attribute twice. The bytes C0 AF are a slash spelt in two
    // bytes, which UTF-8 forbids. The row holding just text lacks its attributes too, but its text
    // is checked first.
    for (const Case& c : {
             Case{"processing instruction under the root", "<Suit>" + good + "<?keep this?></Suit>",
                  "row 2: only row elements may stand under <Suit> (found a processing instruction)"},
             Case{"attribute given twice", "<Suit>" + good + "<r type=\"1\"" + good.substr(2) + "</Suit>",
                  "row 2: attribute 'type' is given twice"},
             Case{"undefined entity", "<Suit>" + withName("a&nbsp;b") + "</Suit>",
                  "row 1: attribute 'name': undefined entity '&nbsp;'"},
             Case{"bare ampersand", "<Suit>" + good + withName("a & b") + "</Suit>",
                  "row 2: attribute 'name': a '&' that starts no entity reference"},
             Case{"character number out of range", "<Suit>" + withName("&#x110000;") + "</Suit>",
                  "row 1: attribute 'name': undefined entity '&#x110000;'"},
             Case{"a name that is not UTF-8", "<Suit>" + withName("attac\xEE") + "</Suit>",
                  "row 1: attribute 'name': not UTF-8 text"},
             Case{"an overlong UTF-8 form", "<Suit>" + withName("a\xC0\xAF") + "</Suit>", "row 1: attribute 'name': not UTF-8 text"},
             Case{"a surrogate by number", "<Suit>" + withName("&#xD800;") + "</Suit>",
                  "row 1: attribute 'name': undefined entity '&#xD800;'"},
             Case{"less-than in a value", "<Suit>" + withName("a<b") + "</Suit>", "row 1: attribute 'name': a '<'"},
             Case{"undefined entity in a row's text", "<Suit><r>&bogus;</r></Suit>", "row 1: text: undefined entity '&bogus;'"},
             Case{"second root element", "<Suit>" + good + "</Suit><Suit/>", "a second root element <Suit> after <Suit>"},
             Case{"text after the root", "<Suit>" + good + "</Suit>\ntrailing", "text after the root element"},
             Case{"text before the root", "junk<Suit>" + good + "</Suit>", "text before the root element"},
         }) {
        // Some of these faults may surface in Parse and others in ReadSuits, so both run inside
        // the one call.
        const std::string message = ErrorOf([&] {
            std::vector<SuitData> out;
            TableLoader::ReadSuits(TableLoader::Parse("Data/Suit", c.text), "Data/Suit", out);
        });
        // The expected text must follow the table name directly, which also pins the row number at
        // its start.
        EXPECT_NE(message.find("Data/Suit: " + std::string(c.message)), std::string::npos) << c.what << ": " << message;
    }
}

TEST(TableLoader, WellFormedExtrasStillRead) {
    std::vector<SuitData> out;
    const std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<?style sheet?>\n<!-- suits -->\n<Suit>\n" +
                             SuitRow("equip", "score", "true") +
                             "\n<r name=\"a&amp;b&#33;&#x41;&lt;&quot;\" type=\"weapon\" width=\"1\" height=\"2\" "
                             "unlockType=\"score\" progress=\"0\" data=\"5\" deblocking=\"true\" dressing=\"false\"/>\n"
                             "<r name=\"雪é😀\" type=\"weapon\" width=\"1\" height=\"2\" "
                             "unlockType=\"score\" progress=\"0\" data=\"5\" deblocking=\"true\" dressing=\"false\"/>\n"
                             "</Suit>\n<!-- end -->\n";
    TableLoader::ReadSuits(TableLoader::Parse("Data/Suit", text), "Data/Suit", out);
    // The declaration, the style instruction, both comments and the line breaks between rows add
    // no rows; outside the root, or as blanks, they are allowed.
    ASSERT_EQ(out.size(), 3u);
    // Named and numbered references are both decoded: number 33 is the exclamation mark and
    // hexadecimal 41 is the letter A.
    EXPECT_EQ(out[1].name, "a&b!A<\"");
    EXPECT_EQ(out[2].name, "雪é😀") << "any UTF-8 name reads";
}

TEST(TableLoader, DocumentErrors) {
    std::vector<EnemyState> out;
    // The row element is left open, so Parse itself throws and no reader is needed.
    EXPECT_NE(ErrorOf([&] { TableLoader::Parse("Data/Enemy", "<Enemy><row></Enemy>"); }).find("Data/Enemy: not well-formed"),
              std::string::npos);
    // This text is well-formed and passes Parse; it is the reader that misses its root.
    EXPECT_NE(ErrorOf([&] { TableLoader::ReadEnemies(TableLoader::Parse("Data/Enemy", "<Enemies/>"), "Data/Enemy", out); })
                  .find("no root element <Enemy>"),
              std::string::npos);
}

}  // namespace
