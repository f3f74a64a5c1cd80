#pragma once

// Interprets the token stream of one RTF document: keeps the group stack with
// its formatting state and destination, reads the font, colour and style
// tables, decodes text through the current font's code page and \uN escapes,
// collects pictures, and hands content to a DocumentBuilder.
//
// Bytes that do not begin with "{\rtf" (after white space) are not read at
// all, and everything after the document's group is closed is ignored. A document cut short ends
// where its bytes end: what was read is kept. Groups nested deeper than a fixed limit are skipped
// with all they hold.

#include "rtf/code_pages.h"
#include "rtf/control_words.h"
#include "rtf/document_builder.h"
#include "rtf/formatting.h"
#include "rtf/picture.h"
#include "rtf/tokenizer.h"

#include <QColor>
#include <QHash>

#include <optional>
#include <vector>

class QTextDocument;

namespace rtf {

class Parser {
public:
    // `bytes` and `document` must outlive the parser. With `pictures` false,
    // pictures are skipped (faster when only the text is wanted).
    Parser(QByteArrayView bytes, QTextDocument& document, bool pictures);

    void run();

private:
    enum class Destination {
        Text, // shown on the page
        Skip, // ignored with everything inside
        FontTable,
        ColorTable,
        StyleSheet,
        StyleEntry, // one style of the style sheet
        Picture,
        Object,           // an embedded object: only its \result is shown
        FieldInstruction, // collected for SYMBOL fields
        UnicodePair,      // \upr: only its \ud part is read
    };

    struct Group {
        Destination destination = Destination::Text;
        CharacterState character;
        ParagraphState paragraph;
        int unicodeSkip = 1;
        bool listLabel = false;   // inside \listtext or \pntext
        bool ownsPicture = false; // the group that holds \pict
        bool ownsField = false;   // the group that holds \field
    };

    struct Font {
        QString name;
        QByteArray nameBytes; // collected until the closing ';'
        int codePage = 0;     // 0: the document's code page
        bool symbol = false;  // the Symbol font, whose text becomes standard characters
    };

    struct Field {
        QByteArray instruction;
        qint64 shownBefore; // shownCharacters_ when the field began
    };

    struct StyleWord {
        Word word;
        bool hasParameter;
        int parameter;
    };

    struct Style {
        std::vector<StyleWord> words;
        int basedOn = -1;
    };

    void handleToken(const Token& token);
    void openGroup();
    void closeGroup();
    void handleWord(const Token& token);
    bool enterDestination(Word word);
    void handleFontTableWord(Word word, const Token& token);
    void handleColorTableWord(Word word, int parameter);
    void handleStyleWord(Word word, const Token& token);
    void handlePictureWord(Word word, int parameter);
    void handleTableWord(Word word, int parameter);
    bool handleContentWord(Word word, const Token& token);
    bool applyFormatting(Word word, bool hasParameter, int parameter);
    void applyStyle(int key, int depth);
    void handleText(QByteArrayView bytes);
    void handleByte(char byte);

    void appendBytes(QByteArrayView bytes);
    void appendCharacter(QChar character);
    void decodePendingBytes();
    void flushText();
    void insertPicture();
    void insertSymbolField(const QByteArray& instruction);

    int currentCodePage() const;
    const Font* currentFont() const;
    QTextCharFormat characterFormat() const;
    QTextBlockFormat blockFormat() const;
    QColor color(int index) const;

    Tokenizer tokenizer_;
    DocumentBuilder builder_;
    CodePageDecoder decoder_;
    bool pictures_;

    std::vector<Group> groups_;
    int unkeptGroups_ = 0;              // groups beyond the nesting limit, skipped whole
    bool ignorableDestination_ = false; // after \*
    int fallbackToSkip_ = 0;            // characters of a \uN fallback still to skip

    int documentCodePage_ = kDefaultCodePage;
    int defaultFont_ = -1;
    QHash<int, Font> fonts_;
    int fontBeingDefined_ = -1;
    std::vector<std::optional<QColor>> colors_;
    QColor colorBeingDefined_;
    bool colorComponentGiven_ = false;
    QHash<int, Style> styles_;
    int styleBeingDefined_ = -1;

    RowDefinition row_;
    enum class BorderTarget { None, Cell, Row } borderTarget_ = BorderTarget::None;

    std::optional<Picture> picture_;
    int pictureNibble_ = -1; // first hex digit of a byte still open

    bool hasListTable_ = false;
    std::vector<Field> fields_;  // fields being read, innermost last
    qint64 shownCharacters_ = 0; // characters given to the builder so far
    int footnotes_ = 0;
    QByteArray pendingBytes_;
    int pendingCodePage_ = 0;
    QString pendingText_;
};

} // namespace rtf
