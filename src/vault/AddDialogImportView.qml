// SPDX-License-Identifier: GPL-3.0-or-later
import QtQuick
import QtQuick.Controls.Basic
import Orvane

// The add dialog's import of many accounts: the review list with its ticks and one collection, then the progress
// while they are added, then the summary with the ones not added. Names come from outside files: plain text.
Column {
    id: view

    required property AddDialog dialog
    readonly property AccountImport run: dialog.accountImport
    readonly property bool reviewing: run !== null && run.stage === AccountImport.Review
    readonly property bool adding: run !== null && run.stage === AccountImport.Adding
    readonly property bool summing: run !== null && run.stage === AccountImport.Summary

    spacing: 14

    DashTextButton {
        visible: view.reviewing
        iconName: "arrowLeft"
        text: view.run && view.run.batchIncomplete ? qsTr("Scan the next code") : qsTr("Scan another QR")
        onClicked: view.dialog.scanAnother()
    }

    // The list takes the keyboard as it opens: arrows move through the accounts, Space ticks. Then the keyboard
    // follows the one button each stage has.
    Component.onCompleted: list.forceActiveFocus()
    // Later, once the stage's buttons are shown: a hidden one cannot take the focus.
    onAddingChanged: {
        if (adding)
            Qt.callLater(() => stop.forceActiveFocus());
    }
    onSummingChanged: {
        if (summing) {
            list.positionViewAtBeginning();
            Qt.callLater(() => (view.run && view.run.canRetry ? retry : done).forceActiveFocus());
        }
    }

    Text {
        width: parent.width
        visible: view.reviewing
        text: view.run ? view.run.foundText : ""
        textFormat: Text.PlainText
        color: Theme.dashboard.text
        font: Theme.type.button
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Text {
        width: parent.width
        visible: view.reviewing
        text: qsTr("Review the accounts found. Untick any you do not want to add. Arrow keys move, Space ticks.")
        color: Theme.dashboard.mutedText
        font: Theme.type.runningText
        wrapMode: Text.WordWrap
    }

    Text {
        width: parent.width
        visible: text !== ""
        text: view.run ? view.run.batchProgress : ""
        textFormat: Text.PlainText
        color: Theme.dashboard.pendingNoticeText
        font: Theme.type.button
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    DashAlert {
        width: parent.width
        text: view.run ? view.run.notice : ""
    }

    Text {
        width: parent.width
        visible: !view.reviewing
        text: view.adding ? view.run.progressText : view.summing ? view.run.summaryText : ""
        textFormat: Text.PlainText
        color: Theme.dashboard.text
        font: Theme.type.cardTitle
        wrapMode: Text.WordWrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    ProgressBar {
        id: progress

        width: parent.width
        visible: view.adding
        from: 0
        to: view.run ? Math.max(1, view.run.total) : 1
        value: view.run ? view.run.done : 0
        Accessible.name: qsTr("Import progress")
    }

    ListView {
        id: list

        width: parent.width
        height: Math.min(contentHeight, 300)
        clip: true
        model: view.summing ? view.run.notAdded : view.run
        focus: true
        activeFocusOnTab: true
        keyNavigationEnabled: true
        highlightMoveDuration: 0
        // The ring of the current row is drawn just outside it.
        leftMargin: 4
        rightMargin: 4
        topMargin: 4
        bottomMargin: 4
        boundsBehavior: Flickable.StopAtBounds
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Accounts to import")
        ScrollBar.vertical: DashScrollBar {}

        // While adding, the account under way stays in view.
        Connections {
            target: view.run

            function onProgressChanged() {
                if (view.adding && view.run.sendingRow >= 0)
                    list.positionViewAtIndex(view.run.sendingRow, ListView.Contain);
            }
        }

        Keys.onSpacePressed: {
            if (currentItem)
                currentItem.toggle();
        }

        delegate: Rectangle {
            id: row

            required property int index
            required property string service
            required property string login
            required property string note
            required property bool ticked
            required property bool tickable

            function toggle() {
                if (tickable)
                    view.run.setTicked(index, !ticked);
            }

            width: ListView.view.width - 8
            height: texts.implicitHeight + 16
            color: ListView.isCurrentItem && list.activeFocus ? Theme.dashboard.tabGroup : "transparent"
            radius: 8

            DashFocusRing {
                shown: row.ListView.isCurrentItem && list.activeFocus
                forField: true
                cornerRadius: 8
            }
            Accessible.role: Accessible.CheckBox
            Accessible.name: service + (login !== "" ? " · " + login : "")
            Accessible.description: note
            Accessible.checkable: tickable
            Accessible.checked: ticked
            Accessible.onToggleAction: toggle()
            Accessible.onPressAction: toggle()

            Rectangle {
                id: box

                anchors { left: parent.left; leftMargin: 8; top: parent.top; topMargin: 10 }
                width: 18
                height: 18
                radius: 4
                opacity: row.tickable ? 1 : 0.4
                color: row.ticked ? Theme.dashboard.accent : Theme.dashboard.dialog
                border.width: row.ticked ? 0 : 1
                border.color: Theme.dashboard.dialogFieldBorder

                DashIcon {
                    anchors.centerIn: parent
                    visible: row.ticked
                    name: "check"
                    size: 14
                    color: Theme.dashboard.onAccent
                }
            }

            Column {
                id: texts

                anchors { left: box.right; leftMargin: 10; right: parent.right; rightMargin: 8; top: parent.top; topMargin: 8 }
                spacing: 2

                Text {
                    width: parent.width
                    text: row.service !== "" ? row.service : qsTr("(no service)")
                    textFormat: Text.PlainText
                    color: Theme.dashboard.text
                    font: Theme.type.button
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Text {
                    width: parent.width
                    visible: row.login !== ""
                    text: row.login
                    textFormat: Text.PlainText
                    color: Theme.dashboard.mutedText
                    font: Theme.type.runningText
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Text {
                    width: parent.width
                    text: row.note
                    textFormat: Text.PlainText
                    color: row.tickable || row.ticked ? Theme.dashboard.accent : Theme.dashboard.mutedText
                    font: Theme.type.runningText
                    wrapMode: Text.WordWrap
                    Accessible.ignored: true
                }
            }

            MouseArea {
                anchors.fill: parent
                enabled: row.tickable
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    list.currentIndex = row.index;
                    row.toggle();
                }
            }
        }
    }

    Column {
        width: parent.width
        spacing: 6
        visible: view.reviewing

        Text {
            //: The group the imported accounts are filed under (Work or Personal).
            text: qsTr("Collection for every account")
            color: Theme.dashboard.text
            font: Theme.type.button
            Accessible.ignored: true
        }

        ComboBox {
            id: collection

            width: parent.width
            model: view.run ? view.run.categories : []
            currentIndex: view.run ? Math.max(0, view.run.categories.indexOf(view.run.category)) : 0
            font.family: Theme.textFace
            font.pixelSize: Theme.shapes.dialogFieldTextSize
            Accessible.role: Accessible.ComboBox
            Accessible.name: qsTr("Collection")
            onActivated: index => view.run.category = view.run.categories[index]

            contentItem: Text {
                leftPadding: 12
                rightPadding: collection.indicator.width + 8
                text: collection.displayText
                font: collection.font
                color: Theme.dashboard.text
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }

            background: Rectangle {
                implicitHeight: 40
                radius: Theme.shapes.dialogFieldRadius
                color: Theme.dashboard.dialog
                border.width: 1
                border.color: Theme.dashboard.dialogFieldBorder

                DashFocusRing {
                    shown: collection.visualFocus
                    forField: true
                    cornerRadius: Theme.shapes.dialogFieldRadius
                }
            }
        }
    }

    DashButton {
        width: parent.width
        visible: view.reviewing
        text: view.run ? view.run.addButtonText : ""
        iconName: "arrowRight"
        iconAfter: true
        enabled: view.run !== null && view.run.tickedCount > 0
        onClicked: view.run.add()
    }

    DashButton {
        id: stop

        width: parent.width
        visible: view.adding
        look: DashButton.Look.Secondary
        //: Button: stops adding the imported accounts (verb).
        text: view.run && view.run.stopping ? qsTr("Stopping…") : qsTr("Stop")
        enabled: view.run !== null && view.run.canStop
        onClicked: view.run.stop()
    }

    Row {
        width: parent.width
        spacing: 10
        visible: view.summing

        DashButton {
            id: done

            width: view.run && view.run.canRetry ? (parent.width - parent.spacing) / 2 : parent.width
            text: qsTr("Done")
            onClicked: view.dialog.finishImport()
        }
        DashButton {
            id: retry

            width: (parent.width - parent.spacing) / 2
            visible: view.run !== null && view.run.canRetry
            look: DashButton.Look.Secondary
            text: qsTr("Try again")
            onClicked: view.run.retry()
        }
    }
}
