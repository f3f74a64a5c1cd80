/*
 * Builds a canvas as wide as the question plus the unit test view's left offset and paints the
 * question there. It then draws each numbered answer mark with a dashed guide line from the mark
 * to the canvas's right edge.
 */
#include "answer_marks_picture.h"

#include "exam/answer_marks.h"
#include "exam/question_bank.h"

#include <QPainter>

#include <algorithm>

QImage withAnswerMarks(const QImage& question) {
    // The unit test's screen; the others put the view at most five pixels lower.
    const QPoint view = exam::questionViewOrigin(exam::TestKind::Unit);
    // Mark tops are taken relative to the view's top, where the question's picture starts.
    const auto markTop = [&view](int k) {
        return exam::kFirstMarkTop + k * exam::kMarkSpacing - view.y();
    };
    // The canvas grows below a short question so the last mark and an 8-pixel margin still fit.
    const int height =
        std::max(question.height(), markTop(exam::kAnswerCount - 1) + exam::kMarkSize + 8);
    QImage canvas(view.x() + question.width(), height, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(view.x(), 0, question);
    const QColor navy(0, 0, 128);
    for (int k = 0; k < exam::kAnswerCount; ++k) {
        const QRect mark(exam::kMarkLeft, markTop(k), exam::kMarkSize, exam::kMarkSize);
        painter.setPen(QPen(QColor(110, 110, 230), 1, Qt::DashLine));
        painter.drawLine(mark.right() + 2, mark.center().y(), canvas.width(), mark.center().y());
        painter.setPen(QPen(navy, 2));
        painter.drawRect(mark.adjusted(1, 1, -1, -1));
        painter.drawText(mark, Qt::AlignCenter, QString::number(k + 1));
    }
    return canvas;
}
