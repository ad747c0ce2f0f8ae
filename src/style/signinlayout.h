// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace style {

/// @brief Measures (px) of the sign-in pages and their header. Gaps and the story title's scale are fractions
/// of the window width; the `equal…` values replace their wide counterparts up to
/// `WidthBands::signInEqualColumnsUpTo`.
struct SignInLayout
{
    Q_GADGET
    QML_VALUE_TYPE(signInLayout)
    Q_PROPERTY(int maxWidth MEMBER maxWidth CONSTANT)
    Q_PROPERTY(int headerPaddingTop MEMBER headerPaddingTop CONSTANT)
    Q_PROPERTY(int headerPaddingBottom MEMBER headerPaddingBottom CONSTANT)
    Q_PROPERTY(int wordmarkSize MEMBER wordmarkSize CONSTANT)
    Q_PROPERTY(int bodyPaddingTop MEMBER bodyPaddingTop CONSTANT)
    Q_PROPERTY(int bodyPaddingBottom MEMBER bodyPaddingBottom CONSTANT)
    Q_PROPERTY(qreal columnGap MEMBER columnGap CONSTANT)
    Q_PROPERTY(qreal storyShare MEMBER storyShare CONSTANT)
    Q_PROPERTY(int formColumnMinWidth MEMBER formColumnMinWidth CONSTANT)
    Q_PROPERTY(int formColumnMaxWidth MEMBER formColumnMaxWidth CONSTANT)
    Q_PROPERTY(int storyCardRadius MEMBER storyCardRadius CONSTANT)
    Q_PROPERTY(int storyCardPadding MEMBER storyCardPadding CONSTANT)
    Q_PROPERTY(int storyCardMinHeight MEMBER storyCardMinHeight CONSTANT)
    Q_PROPERTY(qreal storyTitleScale MEMBER storyTitleScale CONSTANT)
    Q_PROPERTY(int storyTitleMinSize MEMBER storyTitleMinSize CONSTANT)
    Q_PROPERTY(int storyTitleMaxSize MEMBER storyTitleMaxSize CONSTANT)
    Q_PROPERTY(qreal storyTitleLetterSpacing MEMBER storyTitleLetterSpacing CONSTANT)
    Q_PROPERTY(int ringSymbolSize MEMBER ringSymbolSize CONSTANT)
    Q_PROPERTY(int formIconTileSize MEMBER formIconTileSize CONSTANT)
    Q_PROPERTY(int formIconTileRadius MEMBER formIconTileRadius CONSTANT)
    Q_PROPERTY(int formTitleSize MEMBER formTitleSize CONSTANT)
    Q_PROPERTY(int fieldTextSize MEMBER fieldTextSize CONSTANT)
    Q_PROPERTY(int fieldMinHeight MEMBER fieldMinHeight CONSTANT)
    Q_PROPERTY(int fieldRadius MEMBER fieldRadius CONSTANT)
    Q_PROPERTY(int submitMinHeight MEMBER submitMinHeight CONSTANT)
    Q_PROPERTY(int submitTextSize MEMBER submitTextSize CONSTANT)
    Q_PROPERTY(int submitRadius MEMBER submitRadius CONSTANT)
    Q_PROPERTY(int linkButtonMinHeight MEMBER linkButtonMinHeight CONSTANT)
    Q_PROPERTY(int linkButtonTextSize MEMBER linkButtonTextSize CONSTANT)
    Q_PROPERTY(int skipLinkTextSize MEMBER skipLinkTextSize CONSTANT)
    Q_PROPERTY(int eyebrowTextSize MEMBER eyebrowTextSize CONSTANT)
    Q_PROPERTY(int notFoundTitleSize MEMBER notFoundTitleSize CONSTANT)
    Q_PROPERTY(int descriptionTextSize MEMBER descriptionTextSize CONSTANT)
    Q_PROPERTY(int fieldLabelTextSize MEMBER fieldLabelTextSize CONSTANT)
    Q_PROPERTY(int fieldNoteTextSize MEMBER fieldNoteTextSize CONSTANT)
    Q_PROPERTY(int messageTextSize MEMBER messageTextSize CONSTANT)
    Q_PROPERTY(int noteTextSize MEMBER noteTextSize CONSTANT)
    Q_PROPERTY(int footnoteTextSize MEMBER footnoteTextSize CONSTANT)
    Q_PROPERTY(int storySubtitleSize MEMBER storySubtitleSize CONSTANT)
    Q_PROPERTY(int storyTaglineSize MEMBER storyTaglineSize CONSTANT)
    Q_PROPERTY(qreal equalColumnGap MEMBER equalColumnGap CONSTANT)
    Q_PROPERTY(int equalStoryCardPadding MEMBER equalStoryCardPadding CONSTANT)
    Q_PROPERTY(int equalStoryCardMinHeight MEMBER equalStoryCardMinHeight CONSTANT)
    Q_PROPERTY(int equalStoryTitleSize MEMBER equalStoryTitleSize CONSTANT)
    Q_PROPERTY(int equalFormTitleSize MEMBER equalFormTitleSize CONSTANT)

public:
    int maxWidth = 1180; ///< header and body, centred
    int headerPaddingTop = 28;
    int headerPaddingBottom = 24;
    int wordmarkSize = 31;
    int bodyPaddingTop = 44;
    int bodyPaddingBottom = 36;
    qreal columnGap = 0.09;
    qreal storyShare = 1.1; ///< the story card's width in parts of the form column's
    int formColumnMinWidth = 300;
    int formColumnMaxWidth = 400;
    int storyCardRadius = 5;
    int storyCardPadding = 32;
    int storyCardMinHeight = 540;
    qreal storyTitleScale = 0.04;
    int storyTitleMinSize = 36;
    int storyTitleMaxSize = 57;
    qreal storyTitleLetterSpacing = -2;
    int ringSymbolSize = 130;
    int formIconTileSize = 46;
    int formIconTileRadius = 12;
    int formTitleSize = 30;
    int fieldTextSize = 16;
    int fieldMinHeight = 50;
    int fieldRadius = 4;
    int submitMinHeight = 50;
    int submitTextSize = 15;
    int submitRadius = 4;
    int linkButtonMinHeight = 44; ///< forgotten password, back, and the links below the form
    int linkButtonTextSize = 13;
    int skipLinkTextSize = 14;
    int eyebrowTextSize = 12; ///< the small capitals above a title, on the form, the story card and the not-found page
    int notFoundTitleSize = 44;
    int descriptionTextSize = 15; ///< the line under the form's title
    int fieldLabelTextSize = 14;
    int fieldNoteTextSize = 13; ///< a field's prompt bubble and its error
    int messageTextSize = 14;   ///< the error or notice above the form
    int noteTextSize = 13;      ///< the terms note of the registration form
    int footnoteTextSize = 12;  ///< the line under the form
    int storySubtitleSize = 16;
    int storyTaglineSize = 13;
    // In a 900 px window this gives 45 px, where the wide layout's fraction would take 81 px.
    qreal equalColumnGap = 0.05;
    int equalStoryCardPadding = 24;
    int equalStoryCardMinHeight = 510;
    // A fixed size that takes the place of the scaled title. It equals `storyTitleMinSize`, so the
    // title never gets smaller than in the wide layout.
    int equalStoryTitleSize = 36;
    int equalFormTitleSize = 27;
};

} // namespace style
