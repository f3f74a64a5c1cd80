#include "rtf/parser.h"

#include "rtf/reader.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>

namespace rtf {

namespace {

// Real documents nest a few thousand groups at most (HTML mail wrapped in RTF);
// deeper groups are skipped whole.
constexpr int kMaxGroupDepth = 50000;
constexpr int kMaxStyleDepth = 8;
constexpr int kMaxTabs = 64;
constexpr int kMaxUnicodeSkip = 16;
constexpr int kMaxFieldInstruction = 1024;
constexpr int kCharacterStyleKey = 1 << 24;
constexpr int kMaxLength = 31680; // 22 inches in twips: larger lengths are clamped
constexpr double kTwipsPerPixel = 15.0;
// Text waiting for the document is handed over once it is this long: more than the document
// may hold (characters of at most four bytes), so that reading stops where the document is full
// instead of decoding a run of text of any length first.
constexpr qsizetype kMostPendingText = 4 * DocumentBudget::kMostCharacters + 4;

double pixels(int twips) {
    return std::clamp(twips, -kMaxLength, kMaxLength) / kTwipsPerPixel;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c) {
    if (c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Text ready for the document: a surrogate without its pair shows as '?' (as
// the fallback of such a \uN usually reads), control characters other than tab
// and line separator are dropped.
QString cleaned(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                result.append(c);
                result.append(text[++i]);
            } else {
                result.append(u'?');
            }
        } else if (c.isLowSurrogate()) {
            result.append(u'?');
        } else if (c.unicode() >= 0x20 || c == u'\t') {
            result.append(c);
        }
    }
    return result;
}

// The document proper: RTF begins with "{\\rtf", after white space or a
// UTF-8 byte-order mark at most; anything else is not an RTF document.
QByteArrayView documentPart(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    while (!bytes.isEmpty() && QChar::isSpace(static_cast<unsigned char>(bytes.front())))
        bytes = bytes.sliced(1);
    return bytes.startsWith("{\\rtf") ? bytes : QByteArrayView();
}

} // namespace

Parser::Parser(QByteArrayView bytes, QTextDocument& document, bool pictures)
    : tokenizer_(documentPart(bytes)), builder_(document), pictures_(pictures) {}

void Parser::run() {
    for (Token token = tokenizer_.next(); token.kind != Token::Kind::End;
         token = tokenizer_.next()) {
        handleToken(token);
        if (groups_.empty() && unkeptGroups_ == 0)
            break; // the document's own group has closed
        if (builder_.cut())
            break; // the document holds all it may: the rest would be dropped
    }
    flushText();
    builder_.finish(blockFormat());
}

void Parser::handleToken(const Token& token) {
    // \bin data is taken whatever the state, so that its bytes are never read as RTF.
    if (token.kind == Token::Kind::ControlWord && token.text == "bin") {
        const QByteArrayView data = tokenizer_.takeBinary(token.parameter);
        if (!groups_.empty() && groups_.back().destination == Destination::Picture && picture_)
            picture_->data.append(data);
        if (fallbackToSkip_ > 0)
            --fallbackToSkip_;
        return;
    }

    if (fallbackToSkip_ > 0) {
        switch (token.kind) {
        case Token::Kind::GroupStart:
        case Token::Kind::GroupEnd:
        case Token::Kind::End:
            fallbackToSkip_ = 0;
            break;
        case Token::Kind::Text: {
            const qsizetype skipped = std::min<qsizetype>(fallbackToSkip_, token.text.size());
            fallbackToSkip_ -= static_cast<int>(skipped);
            if (skipped == token.text.size())
                return;
            Token rest = token;
            rest.text = token.text.sliced(skipped);
            handleToken(rest);
            return;
        }
        default:
            --fallbackToSkip_;
            return;
        }
    }

    if (unkeptGroups_ > 0 && token.kind != Token::Kind::GroupStart &&
        token.kind != Token::Kind::GroupEnd)
        return; // inside groups beyond the nesting limit

    switch (token.kind) {
    case Token::Kind::GroupStart:
        openGroup();
        break;
    case Token::Kind::GroupEnd:
        closeGroup();
        break;
    case Token::Kind::ControlWord:
        handleWord(token);
        break;
    case Token::Kind::ControlSymbol:
        if (groups_.empty())
            break;
        if (token.parameter == '*') {
            ignorableDestination_ = true;
        } else if (token.parameter == '\\' || token.parameter == '{' || token.parameter == '}') {
            handleByte(static_cast<char>(token.parameter));
        } else if (groups_.back().destination == Destination::Text) {
            if (token.parameter == '~')
                appendCharacter(QChar::Nbsp);
            else if (token.parameter == '_')
                appendCharacter(QChar(0x2011));
            else if (token.parameter == '-')
                appendCharacter(QChar::SoftHyphen);
        }
        break;
    case Token::Kind::HexByte:
        handleByte(static_cast<char>(token.parameter));
        break;
    case Token::Kind::Text:
        handleText(token.text);
        break;
    case Token::Kind::End:
        break;
    }
}

void Parser::openGroup() {
    if (groups_.size() >= kMaxGroupDepth) {
        ++unkeptGroups_;
        return;
    }
    if (!groups_.empty() && groups_.back().destination == Destination::Text)
        flushText();
    Group group = groups_.empty() ? Group{} : groups_.back();
    group.ownsPicture = false;
    group.ownsField = false;
    if (group.destination == Destination::StyleSheet)
        group.destination = Destination::StyleEntry;
    groups_.push_back(group);
    ignorableDestination_ = false;
}

void Parser::closeGroup() {
    ignorableDestination_ = false;
    if (unkeptGroups_ > 0) {
        --unkeptGroups_;
        return;
    }
    if (groups_.empty())
        return;
    Group& group = groups_.back();
    switch (group.destination) {
    case Destination::Text:
        flushText();
        break;
    case Destination::StyleEntry:
        styleBeingDefined_ = -1;
        break;
    case Destination::FontTable:
        fontBeingDefined_ = -1;
        break;
    default:
        break;
    }
    const bool pictureEnds = group.ownsPicture;
    const bool fieldEnds = group.ownsField;
    groups_.pop_back();
    if (pictureEnds) {
        insertPicture();
        picture_.reset();
    }
    if (fieldEnds) {
        const Field field = fields_.back();
        fields_.pop_back();
        if (shownCharacters_ == field.shownBefore && !groups_.empty())
            insertSymbolField(field.instruction);
    }
}

void Parser::handleWord(const Token& token) {
    if (groups_.empty())
        return;
    const Word word = lookUpWord(token.text);
    Group& group = groups_.back();
    const bool ignorable = ignorableDestination_;
    ignorableDestination_ = false;

    if (group.destination == Destination::Skip)
        return;
    // A \uN stays with the one before it, so that surrogate pairs meet.
    if (group.destination == Destination::Text && word != Word::Unicode)
        flushText();
    if (enterDestination(word))
        return;
    // \* marks a destination a reader may skip when it does not know it;
    // known words after it (writers put it before \csN too) are read as usual.
    if (ignorable && word == Word::Unknown) {
        group.destination = Destination::Skip;
        return;
    }

    const int parameter = token.parameter;
    switch (word) {
    case Word::AnsiCodePage:
        documentCodePage_ = parameter > 0 ? parameter : kDefaultCodePage;
        return;
    case Word::Mac:
        documentCodePage_ = 10000;
        return;
    case Word::Pc:
        documentCodePage_ = 437;
        return;
    case Word::Pca:
        documentCodePage_ = 850;
        return;
    case Word::DefaultFont:
        defaultFont_ = parameter;
        return;
    case Word::UnicodeSkip:
        group.unicodeSkip = std::clamp(parameter, 0, kMaxUnicodeSkip);
        return;
    default:
        break;
    }

    switch (group.destination) {
    case Destination::FontTable:
        handleFontTableWord(word, token);
        return;
    case Destination::ColorTable:
        handleColorTableWord(word, parameter);
        return;
    case Destination::StyleEntry:
        handleStyleWord(word, token);
        return;
    case Destination::Picture:
        handlePictureWord(word, parameter);
        return;
    case Destination::Text:
        if (!handleContentWord(word, token))
            applyFormatting(word, token.hasParameter, parameter);
        return;
    default:
        return;
    }
}

bool Parser::enterDestination(Word word) {
    Group& group = groups_.back();
    auto enter = [&group](Destination destination) {
        group.destination = destination;
        return true;
    };
    switch (word) {
    case Word::FontTable:
        return enter(Destination::FontTable);
    case Word::ColorTable:
        colors_.clear();
        return enter(Destination::ColorTable);
    case Word::StyleSheet:
        return enter(Destination::StyleSheet);
    case Word::FieldInstruction:
        return enter(group.destination == Destination::Text && !fields_.empty()
                         ? Destination::FieldInstruction
                         : Destination::Skip);
    case Word::Info:
    case Word::ObjectData:
    case Word::NonShapePicture:
    case Word::ShapeProperty:
    case Word::NoNestedTables:
    case Word::SkippedDestination:
        return enter(Destination::Skip);
    case Word::Picture:
        if (group.destination != Destination::Text || picture_)
            return enter(Destination::Skip);
        picture_.emplace();
        pictureNibble_ = -1;
        group.ownsPicture = true;
        return enter(Destination::Picture);
    case Word::Object:
        return group.destination == Destination::Text ? enter(Destination::Object)
                                                      : enter(Destination::Skip);
    case Word::Result:
        return group.destination == Destination::Object ? enter(Destination::Text)
                                                        : enter(Destination::Skip);
    case Word::UnicodePair:
        return group.destination == Destination::Text ? enter(Destination::UnicodePair)
                                                      : enter(Destination::Skip);
    case Word::UnicodeAlternative:
        return group.destination == Destination::UnicodePair ? enter(Destination::Text)
                                                             : enter(Destination::Skip);
    case Word::ListTable:
        hasListTable_ = true;
        return enter(Destination::Skip);
    case Word::ListText:
    case Word::ParagraphNumberText:
        // Word writes \listtext for readers that cannot number lists from the
        // list table; a paragraph naming a list the document does not define
        // is not numbered, whatever its \listtext says.
        if (group.destination != Destination::Text || (word == Word::ListText && !hasListTable_))
            return enter(Destination::Skip);
        group.listLabel = true;
        return true;
    case Word::Field:
        if (group.destination != Destination::Text)
            return enter(Destination::Skip);
        group.ownsField = true;
        fields_.push_back({{}, shownCharacters_});
        return true;
    case Word::FieldResult:
    case Word::ShapePicture:
    case Word::ShapeResult:
    case Word::NestedTableProperties:
        return group.destination == Destination::Text ? true : enter(Destination::Skip);
    default:
        return false;
    }
}

void Parser::handleFontTableWord(Word word, const Token& token) {
    switch (word) {
    case Word::Font:
        if (token.parameter < 0)
            break;
        fontBeingDefined_ = token.parameter;
        fonts_[fontBeingDefined_] = Font{};
        break;
    case Word::FontCharset:
        if (fonts_.contains(fontBeingDefined_))
            fonts_[fontBeingDefined_].codePage = codePageOfCharset(token.parameter);
        break;
    case Word::FontCodePage:
        if (fonts_.contains(fontBeingDefined_) && token.parameter > 0)
            fonts_[fontBeingDefined_].codePage = token.parameter;
        break;
    default:
        break;
    }
}

void Parser::handleColorTableWord(Word word, int parameter) {
    const int value = std::clamp(parameter, 0, 255);
    switch (word) {
    case Word::Red:
        colorBeingDefined_.setRed(value);
        break;
    case Word::Green:
        colorBeingDefined_.setGreen(value);
        break;
    case Word::Blue:
        colorBeingDefined_.setBlue(value);
        break;
    default:
        return;
    }
    colorComponentGiven_ = true;
}

void Parser::handleStyleWord(Word word, const Token& token) {
    const int id = std::clamp(token.parameter, 0, kCharacterStyleKey - 1);
    switch (word) {
    case Word::ParagraphStyle:
        styleBeingDefined_ = id;
        styles_[styleBeingDefined_] = Style{};
        return;
    case Word::CharacterStyle:
        styleBeingDefined_ = kCharacterStyleKey + id;
        styles_[styleBeingDefined_] = Style{};
        return;
    default:
        break;
    }
    if (styleBeingDefined_ < 0) {
        // The entry for style 0 often omits \s0.
        styleBeingDefined_ = 0;
        styles_[0] = Style{};
    }
    Style& style = styles_[styleBeingDefined_];
    if (word == Word::BasedOn) {
        style.basedOn = styleBeingDefined_ >= kCharacterStyleKey ? kCharacterStyleKey + id : id;
    } else if (word != Word::Unknown) {
        style.words.push_back({word, token.hasParameter, token.parameter});
    }
}

void Parser::handlePictureWord(Word word, int parameter) {
    Picture& picture = *picture_;
    switch (word) {
    case Word::PngBlip:
        picture.format = Picture::Format::Png;
        break;
    case Word::JpegBlip:
        picture.format = Picture::Format::Jpeg;
        break;
    case Word::WindowsMetafile:
        picture.format = Picture::Format::WindowsMeta;
        picture.mapMode = parameter;
        break;
    case Word::EnhancedMetafile:
        picture.format = Picture::Format::EnhancedMeta;
        break;
    case Word::DibBitmap:
        picture.format = Picture::Format::Dib;
        break;
    case Word::DeviceBitmap:
        picture.format = Picture::Format::DeviceBitmap;
        break;
    case Word::MacPicture:
        picture.format = Picture::Format::MacPict;
        break;
    case Word::PictureWidth:
        picture.width = parameter;
        break;
    case Word::PictureHeight:
        picture.height = parameter;
        break;
    case Word::PictureGoalWidth:
        picture.goalWidth = parameter;
        break;
    case Word::PictureGoalHeight:
        picture.goalHeight = parameter;
        break;
    case Word::PictureScaleX:
        picture.scaleX = parameter;
        break;
    case Word::PictureScaleY:
        picture.scaleY = parameter;
        break;
    case Word::BitmapBitsPerPixel:
        picture.bitsPerPixel = parameter;
        break;
    case Word::BitmapBytesPerRow:
        picture.bytesPerRow = parameter;
        break;
    default:
        break;
    }
}

void Parser::handleTableWord(Word word, int parameter) {
    CellDefinition& cell = row_.pending;
    switch (word) {
    case Word::RowDefaults:
        row_ = RowDefinition{};
        borderTarget_ = BorderTarget::None;
        break;
    case Word::CellRight:
        cell.rightEdge = std::clamp(parameter, -kMaxLength, kMaxLength);
        if (row_.cells.size() < 64)
            row_.cells.append(cell);
        cell = CellDefinition{};
        borderTarget_ = BorderTarget::None;
        break;
    case Word::CellMergeFirst:
        cell.mergeFirst = true;
        break;
    case Word::CellMerged:
        cell.mergedWithPrevious = true;
        break;
    case Word::CellVerticalMergeFirst:
        cell.verticalMergeFirst = true;
        break;
    case Word::CellVerticalMerged:
        cell.verticalMergedAbove = true;
        break;
    case Word::CellBorder:
        borderTarget_ = BorderTarget::Cell;
        break;
    case Word::RowBorder:
        borderTarget_ = BorderTarget::Row;
        break;
    case Word::ParagraphBorder:
        borderTarget_ = BorderTarget::None;
        break;
    case Word::BorderStyle:
        if (borderTarget_ == BorderTarget::Cell)
            cell.hasBorder = true;
        else if (borderTarget_ == BorderTarget::Row)
            row_.hasBorder = true;
        break;
    case Word::BorderWidth:
        if (borderTarget_ != BorderTarget::None)
            row_.borderWidth = std::clamp(parameter, 0, 150);
        break;
    case Word::CellBackground:
        cell.background = color(parameter);
        break;
    case Word::RowGap:
        row_.gap = std::clamp(parameter, 0, kMaxLength);
        break;
    case Word::RowLeft:
        row_.left = std::clamp(parameter, -kMaxLength, kMaxLength);
        break;
    case Word::RowLeftAligned:
        row_.alignment = Qt::AlignLeft;
        break;
    case Word::RowCentered:
        row_.alignment = Qt::AlignHCenter;
        break;
    case Word::RowRightAligned:
        row_.alignment = Qt::AlignRight;
        break;
    default:
        break;
    }
}

bool Parser::handleContentWord(Word word, const Token& token) {
    Group& group = groups_.back();
    const int depth = group.paragraph.tableDepth;
    switch (word) {
    case Word::Unicode: {
        const int value = token.parameter < 0 ? token.parameter + 65536 : token.parameter;
        if (value > 0 && value <= 0xFFFF)
            appendCharacter(QChar(static_cast<char16_t>(value)));
        fallbackToSkip_ = group.unicodeSkip;
        return true;
    }
    case Word::Par:
    case Word::Section:
        builder_.endParagraph(blockFormat(), depth);
        return true;
    case Word::Page: {
        QTextBlockFormat format = blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
        builder_.endParagraph(format, depth);
        return true;
    }
    case Word::Cell:
        builder_.endCell(blockFormat(), 1);
        return true;
    case Word::NestedCell:
        builder_.endCell(blockFormat(), std::max(depth, 2));
        return true;
    case Word::Row:
        builder_.endRow(row_, 1);
        return true;
    case Word::NestedRow:
        builder_.endRow(row_, std::max(depth, 2));
        return true;
    case Word::Line:
        appendCharacter(QChar::LineSeparator);
        return true;
    case Word::Tab:
        appendCharacter(u'\t');
        return true;
    case Word::EmDash:
        appendCharacter(QChar(0x2014));
        return true;
    case Word::EnDash:
        appendCharacter(QChar(0x2013));
        return true;
    case Word::Bullet:
        appendCharacter(QChar(0x2022));
        return true;
    case Word::LeftQuote:
        appendCharacter(QChar(0x2018));
        return true;
    case Word::RightQuote:
        appendCharacter(QChar(0x2019));
        return true;
    case Word::LeftDoubleQuote:
        appendCharacter(QChar(0x201C));
        return true;
    case Word::RightDoubleQuote:
        appendCharacter(QChar(0x201D));
        return true;
    case Word::EmSpace:
        appendCharacter(QChar(0x2003));
        return true;
    case Word::EnSpace:
        appendCharacter(QChar(0x2002));
        return true;
    case Word::QuarterEmSpace:
        appendCharacter(QChar(0x2005));
        return true;
    case Word::ZeroWidthJoiner:
        appendCharacter(QChar(0x200D));
        return true;
    case Word::ZeroWidthNonJoiner:
        appendCharacter(QChar(0x200C));
        return true;
    case Word::LeftToRightMark:
        appendCharacter(QChar(0x200E));
        return true;
    case Word::RightToLeftMark:
        appendCharacter(QChar(0x200F));
        return true;
    case Word::FootnoteMark:
        pendingText_ += QString::number(++footnotes_);
        return true;
    case Word::ParagraphStyle:
        applyStyle(std::clamp(token.parameter, 0, kCharacterStyleKey - 1), 0);
        return true;
    case Word::CharacterStyle:
        applyStyle(kCharacterStyleKey + std::clamp(token.parameter, 0, kCharacterStyleKey - 1), 0);
        return true;
    default:
        handleTableWord(word, token.parameter);
        return false;
    }
}

bool Parser::applyFormatting(Word word, bool hasParameter, int parameter) {
    Group& group = groups_.back();
    CharacterState& character = group.character;
    ParagraphState& paragraph = group.paragraph;
    // Toggles such as \b are switched off by a parameter of 0 (\b0).
    const bool on = !hasParameter || parameter != 0;
    switch (word) {
    case Word::Plain: {
        const int font = character.font;
        character = CharacterState{};
        character.font = fonts_.contains(defaultFont_) ? defaultFont_ : font;
        return true;
    }
    case Word::Font:
        character.font = parameter;
        return true;
    case Word::FontSize:
        character.halfPoints = hasParameter ? std::clamp(parameter, 2, 3276) : 24;
        return true;
    case Word::Bold:
        character.bold = on;
        return true;
    case Word::Italic:
        character.italic = on;
        return true;
    case Word::Strike:
        character.strike = on;
        return true;
    case Word::Hidden:
        character.hidden = on;
        return true;
    case Word::Caps:
        character.allCaps = on;
        return true;
    case Word::SmallCaps:
        character.smallCaps = on;
        return true;
    case Word::Underline: // also double, thick and word underlines: Qt draws one line
        character.underline = on ? QTextCharFormat::SingleUnderline : 0;
        return true;
    case Word::UnderlineDotted:
        character.underline = on ? QTextCharFormat::DotLine : 0;
        return true;
    case Word::UnderlineDash:
        character.underline = on ? QTextCharFormat::DashUnderline : 0;
        return true;
    case Word::UnderlineWave:
        character.underline = on ? QTextCharFormat::WaveUnderline : 0;
        return true;
    case Word::UnderlineNone:
        character.underline = 0;
        return true;
    case Word::Superscript:
        character.vertical = on ? QTextCharFormat::AlignSuperScript : 0;
        return true;
    case Word::Subscript:
        character.vertical = on ? QTextCharFormat::AlignSubScript : 0;
        return true;
    case Word::NoSuperSub:
        character.vertical = 0;
        return true;
    case Word::Up:
        character.vertical = parameter != 0 ? QTextCharFormat::AlignSuperScript : 0;
        return true;
    case Word::Down:
        character.vertical = parameter != 0 ? QTextCharFormat::AlignSubScript : 0;
        return true;
    case Word::Foreground:
        character.foreground = parameter;
        return true;
    case Word::Background:
    case Word::Highlight:
        character.background = parameter;
        return true;

    case Word::ParagraphDefault:
        paragraph = ParagraphState{};
        return true;
    case Word::AlignLeft:
        paragraph.alignment = Qt::AlignLeft;
        return true;
    case Word::AlignRight:
        paragraph.alignment = Qt::AlignRight;
        return true;
    case Word::AlignCenter:
        paragraph.alignment = Qt::AlignHCenter;
        return true;
    case Word::AlignJustify:
        paragraph.alignment = Qt::AlignJustify;
        return true;
    case Word::LeftIndent:
        paragraph.leftIndent = parameter;
        return true;
    case Word::RightIndent:
        paragraph.rightIndent = parameter;
        return true;
    case Word::FirstIndent:
        paragraph.firstLineIndent = parameter;
        return true;
    case Word::SpaceBefore:
        paragraph.spaceBefore = parameter;
        return true;
    case Word::SpaceAfter:
        paragraph.spaceAfter = parameter;
        return true;
    case Word::LineSpacing:
        paragraph.lineSpacing = hasParameter ? parameter : 0;
        return true;
    case Word::LineSpacingMultiple:
        paragraph.lineSpacingMultiple = on;
        return true;
    case Word::PageBreakBefore:
        paragraph.pageBreakBefore = on;
        return true;
    case Word::TabRight:
        paragraph.nextTabType = QTextOption::RightTab;
        return true;
    case Word::TabCenter:
        paragraph.nextTabType = QTextOption::CenterTab;
        return true;
    case Word::TabDecimal:
        paragraph.nextTabType = QTextOption::DelimiterTab;
        return true;
    case Word::TabPosition:
        if (paragraph.tabs.size() < kMaxTabs && parameter > 0) {
            QTextOption::Tab tab(pixels(parameter), paragraph.nextTabType);
            if (tab.type == QTextOption::DelimiterTab)
                tab.delimiter = u'.';
            paragraph.tabs.append(tab);
        }
        paragraph.nextTabType = QTextOption::LeftTab;
        return true;
    case Word::InTable:
        paragraph.tableDepth = std::max(paragraph.tableDepth, 1);
        return true;
    case Word::TableDepth:
        paragraph.tableDepth = std::clamp(parameter, 0, kMaxTableDepth);
        return true;
    default:
        return false;
    }
}

void Parser::applyStyle(int key, int depth) {
    const auto found = styles_.constFind(key);
    if (found == styles_.constEnd() || depth > kMaxStyleDepth)
        return;
    const Style style = *found; // applying may not change styles_, but keep a copy anyway
    if (style.basedOn >= 0 && style.basedOn != key)
        applyStyle(style.basedOn, depth + 1);
    for (const StyleWord& word : style.words)
        applyFormatting(word.word, word.hasParameter, word.parameter);
}

void Parser::handleText(QByteArrayView bytes) {
    if (groups_.empty())
        return;
    Group& group = groups_.back();
    switch (group.destination) {
    case Destination::Text:
        appendBytes(bytes);
        break;
    case Destination::FontTable: {
        for (char c : bytes)
            handleByte(c);
        break;
    }
    case Destination::FieldInstruction:
        if (fields_.back().instruction.size() < kMaxFieldInstruction)
            fields_.back().instruction.append(bytes);
        break;
    case Destination::ColorTable:
        for (char c : bytes) {
            if (c != ';')
                continue;
            colors_.push_back(colorComponentGiven_ ? std::optional<QColor>(colorBeingDefined_)
                                                   : std::nullopt);
            colorBeingDefined_ = QColor(0, 0, 0);
            colorComponentGiven_ = false;
        }
        break;
    case Destination::Picture:
        for (char c : bytes) {
            if (!isHexDigit(c))
                continue;
            if (pictureNibble_ < 0) {
                pictureNibble_ = hexValue(c);
            } else {
                picture_->data.append(static_cast<char>(pictureNibble_ * 16 + hexValue(c)));
                pictureNibble_ = -1;
            }
        }
        break;
    default:
        break;
    }
}

void Parser::handleByte(char byte) {
    if (groups_.empty())
        return;
    switch (groups_.back().destination) {
    case Destination::Text:
        appendBytes(QByteArrayView(&byte, 1));
        break;
    case Destination::FieldInstruction:
        handleText(QByteArrayView(&byte, 1));
        break;
    case Destination::FontTable: {
        if (!fonts_.contains(fontBeingDefined_))
            break;
        Font& font = fonts_[fontBeingDefined_];
        if (byte != ';') {
            font.nameBytes.append(byte);
            break;
        }
        const int codePage = font.codePage == kSymbolCodePage || font.codePage == 0
                                 ? documentCodePage_
                                 : font.codePage;
        font.name = decoder_.decode(codePage, font.nameBytes).trimmed();
        font.nameBytes.clear();
        font.symbol = font.codePage == kSymbolCodePage &&
                      font.name.contains(QLatin1String("Symbol"), Qt::CaseInsensitive);
        break;
    }
    default:
        break;
    }
}

int Parser::currentCodePage() const {
    const Font* font = currentFont();
    return font != nullptr && font->codePage != 0 ? font->codePage : documentCodePage_;
}

const Parser::Font* Parser::currentFont() const {
    const int number = groups_.back().character.font;
    auto found = fonts_.constFind(number >= 0 ? number : defaultFont_);
    return found == fonts_.constEnd() ? nullptr : &*found;
}

void Parser::appendBytes(QByteArrayView bytes) {
    const int codePage = currentCodePage();
    if (codePage != pendingCodePage_)
        decodePendingBytes();
    pendingCodePage_ = codePage;
    pendingBytes_.append(bytes.first(std::min(bytes.size(), kMostPendingText)));
    if (pendingBytes_.size() + pendingText_.size() >= kMostPendingText)
        flushText();
}

void Parser::appendCharacter(QChar character) {
    decodePendingBytes();
    pendingText_.append(character);
    if (pendingText_.size() >= kMostPendingText)
        flushText();
}

void Parser::decodePendingBytes() {
    if (pendingBytes_.isEmpty())
        return;
    pendingText_ += decoder_.decode(pendingCodePage_, pendingBytes_);
    pendingBytes_.clear();
}

void Parser::flushText() {
    decodePendingBytes();
    if (pendingText_.isEmpty())
        return;
    const Group& group = groups_.back();
    if (!group.character.hidden) {
        const Font* font = currentFont();
        const bool symbolCharset = font != nullptr && font->codePage == kSymbolCodePage;
        const QString text =
            cleaned(symbolCharset ? symbolFontText(pendingText_, font->symbol) : pendingText_);
        if (!text.isEmpty()) {
            builder_.appendText(text, characterFormat(), group.paragraph.tableDepth);
            shownCharacters_ += text.size();
        }
    }
    pendingText_.clear();
}

// SYMBOL fields (how older Word inserted symbols) often come without a result:
// "SYMBOL 97 \\f "Symbol" \\s 12" shows character 97 of the Symbol font at 12 pt.
void Parser::insertSymbolField(const QByteArray& instruction) {
    static const QRegularExpression symbol(
        QStringLiteral(R"(^\s*SYMBOL\s+(0x[0-9A-Fa-f]+|\d+)(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression fontSwitch(QStringLiteral(R"re(\\f\s*"([^"]*)")re"));
    static const QRegularExpression sizeSwitch(QStringLiteral(R"(\\s\s*(\d+))"));
    const QRegularExpressionMatch match = symbol.match(QString::fromLatin1(instruction));
    const Group& group = groups_.back();
    if (!match.hasMatch() || group.destination != Destination::Text || group.character.hidden)
        return;
    bool ok = false;
    const uint code = match.captured(1).toUInt(&ok, 0);
    if (!ok || code == 0 || code > 0xFFFF)
        return;
    const QString switches = match.captured(2);
    QString fontName = fontSwitch.match(switches).captured(1);
    const bool unicode = switches.contains(QLatin1String("\\u"));

    QTextCharFormat format = characterFormat();
    QString text;
    if (unicode || code > 0xFF) {
        text = QChar(static_cast<char16_t>(code));
    } else if (fontName.contains(QLatin1String("Symbol"), Qt::CaseInsensitive)) {
        text = symbolFontText(QString(QChar(static_cast<char16_t>(code))), true);
        fontName.clear(); // standard characters now, drawn in the text's font
    } else {
        // A code below 256 is a byte of the named font's character set.
        const char byte = static_cast<char>(code);
        int codePage = documentCodePage_;
        for (const Font& font : std::as_const(fonts_))
            if (font.name.compare(fontName, Qt::CaseInsensitive) == 0 && font.codePage != 0)
                codePage = font.codePage;
        text = decoder_.decode(codePage, QByteArrayView(&byte, 1));
    }
    if (!fontName.isEmpty())
        format.setFontFamilies({fontName});
    if (const QString size = sizeSwitch.match(switches).captured(1); !size.isEmpty())
        format.setFontPointSize(std::clamp(size.toInt(), 1, 1638));
    text = cleaned(text);
    if (text.isEmpty())
        return;
    builder_.appendText(text, format, group.paragraph.tableDepth);
    shownCharacters_ += text.size();
}

void Parser::insertPicture() {
    if (!pictures_ || groups_.empty() || groups_.back().destination != Destination::Text ||
        groups_.back().character.hidden)
        return;
    const ShownPicture shown = showPicture(*picture_);
    builder_.appendImage(shown.image, shown.size, characterFormat(),
                         groups_.back().paragraph.tableDepth);
}

QColor Parser::color(int index) const {
    if (index <= 0 || index >= static_cast<int>(colors_.size()) || !colors_[index])
        return {};
    return *colors_[index];
}

QTextCharFormat Parser::characterFormat() const {
    const Group& group = groups_.back();
    const CharacterState& character = group.character;
    QTextCharFormat format;
    // Text of the Symbol font has become standard characters, which the Symbol
    // font found on this system may not draw: it takes the document's font.
    if (const Font* font = currentFont(); font != nullptr && !font->name.isEmpty() && !font->symbol)
        format.setFontFamilies({font->name});
    format.setFontPointSize(character.halfPoints / 2.0);
    if (character.bold)
        format.setFontWeight(QFont::Bold);
    if (character.italic)
        format.setFontItalic(true);
    if (character.strike)
        format.setFontStrikeOut(true);
    if (character.underline != 0)
        format.setUnderlineStyle(static_cast<QTextCharFormat::UnderlineStyle>(character.underline));
    if (character.vertical != 0)
        format.setVerticalAlignment(
            static_cast<QTextCharFormat::VerticalAlignment>(character.vertical));
    if (character.allCaps)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (character.smallCaps)
        format.setFontCapitalization(QFont::SmallCaps);
    if (const QColor foreground = color(character.foreground); foreground.isValid())
        format.setForeground(foreground);
    if (const QColor background = color(character.background); background.isValid())
        format.setBackground(background);
    if (group.listLabel)
        format.setProperty(kListLabelProperty, true);
    return format;
}

QTextBlockFormat Parser::blockFormat() const {
    QTextBlockFormat format;
    if (groups_.empty())
        return format;
    const ParagraphState& paragraph = groups_.back().paragraph;
    format.setAlignment(paragraph.alignment);
    format.setLeftMargin(std::max(0.0, pixels(paragraph.leftIndent)));
    format.setRightMargin(std::max(0.0, pixels(paragraph.rightIndent)));
    format.setTextIndent(pixels(paragraph.firstLineIndent));
    format.setTopMargin(std::max(0.0, pixels(paragraph.spaceBefore)));
    format.setBottomMargin(std::max(0.0, pixels(paragraph.spaceAfter)));
    if (paragraph.lineSpacing != 0) {
        if (paragraph.lineSpacingMultiple && paragraph.lineSpacing > 0)
            format.setLineHeight(std::min(paragraph.lineSpacing, 2400) * 100.0 / 240.0,
                                 QTextBlockFormat::ProportionalHeight);
        else if (paragraph.lineSpacing > 0)
            format.setLineHeight(pixels(paragraph.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(pixels(-paragraph.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (!paragraph.tabs.isEmpty())
        format.setTabPositions(paragraph.tabs);
    if (paragraph.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

} // namespace rtf
