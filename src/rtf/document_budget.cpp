#include "rtf/document_budget.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace rtf {
namespace {

// A break never goes in front of these: they belong to the character before them.
bool joinsPrevious(QChar c) {
    return c.isLowSurrogate() || c.isMark();
}

// Whether a line may break after `c` whatever follows it.
bool endsRun(QChar c) {
    return c == u' ' || c == u'\t' || c == QChar::LineSeparator;
}

} // namespace

QList<QStringView> DocumentBudget::takeText(QStringView text) {
    if (text.isEmpty())
        return {};
    if (spent()) {
        cut_ = true;
        return {};
    }
    qsizetype length = std::min(text.size(), kMostCharacters - characters_);
    for (qsizetype i = 0; i < length; ++i) {
        if (text[i] != QChar::LineSeparator)
            continue;
        if (blocks_ + lineBreaks_ >= kMostLines) {
            length = i;
            break;
        }
        ++lineBreaks_;
    }
    if (length < text.size()) {
        cut_ = true;
        if (length > 0 && text[length - 1].isHighSurrogate())
            --length;
        text = text.first(length);
    }
    characters_ += length;
    if (text.isEmpty())
        return {};

    // Walks the text's line-break opportunities; wherever more than kLongestRun characters
    // would stand between two of them, the text is split for one to go in.
    QList<QStringView> pieces;
    qsizetype pieceStart = 0;
    qsizetype runStart = -run_; // where the current run began, before `text` when negative
    const auto breakRunsBefore = [&](qsizetype end) {
        while (end - runStart > kLongestRun) {
            qsizetype at = std::max<qsizetype>(runStart + kLongestRun, 0);
            while (at < end && joinsPrevious(text[at]) && at - runStart < 2 * kLongestRun)
                ++at;
            if (at >= end)
                return;
            pieces.append(text.sliced(pieceStart, at - pieceStart));
            pieceStart = at;
            runStart = at;
        }
    };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text.data(), text.size());
    for (qsizetype boundary = finder.toNextBoundary(); boundary > 0 && boundary < text.size();
         boundary = finder.toNextBoundary()) {
        breakRunsBefore(boundary);
        runStart = boundary;
    }
    breakRunsBefore(text.size());
    run_ = !text.isEmpty() && endsRun(text.back()) ? 0 : text.size() - runStart;
    pieces.append(text.sliced(pieceStart));
    return pieces;
}

bool DocumentBudget::takePicture() {
    if (spent()) {
        cut_ = true;
        return false;
    }
    ++characters_;
    run_ = 0;
    return true;
}

bool DocumentBudget::takeBlocks(int blocks) {
    blocks_ = blocks;
    if (spent()) {
        cut_ = true;
        return false;
    }
    return true;
}

bool DocumentBudget::spent() const {
    return characters_ >= kMostCharacters || blocks_ + lineBreaks_ >= kMostLines;
}

} // namespace rtf
