/*
 * Holds the page scripts as arrays of lines and writes the set each kind of page needs into one
 * script element. A tap or key press on a block reaches onClickItem, which reads the index from
 * the element ids and navigates to "I-" plus that index. Each set supplies its own onClickItem,
 * while the index lookup and the listeners are shared. The listeners are attached as soon as the
 * script is read, so it must follow the blocks in the page.
 */
#include "rizezivor/writer/LayoutDisplayWriter.h"

namespace rizezivor {

namespace {

/// The index of a tapped block: the id of the nearest element with one (the block "bc" + i,
/// or its arrow image "D-" + i) less its first two characters.
constexpr const char16_t* kItemIndexFunction[] = {
    u"function getItemIndex(element) {",
    u"    while (element && !element.id) element = element.parentElement;",
    u"    return element ? element.id.substring(2) : '';",
    u"}",
};

/// Marks the block at the position and unmarks it otherwise.
constexpr const char16_t* kChangeItemFunction[] = {
    u"function changeItem(index, selected) {",
    u"    var items = document.querySelectorAll('div.layout-item-block');",
    u"    if (index < 0 || index >= items.length) return;",
    u"    items[index].className = selected ? 'layout-item-block layout-item-selected' : 'layout-item-block';",
    u"}",
    u"function selectItem(index) {",
    u"    var count = document.querySelectorAll('div.layout-item-block').length;",
    u"    for (var i = 0; i < count; i++) changeItem(i, String(i) === String(index));",
    u"}",
};

// onShowDropdownMenu notes whether the menu was open before closing all menus, so a second tap on
// the button closes it. It stops the event, or the document's click listener would close the new
// menu at once. ensureSelectedItemVisible keeps a 16-pixel margin: a top of -40 scrolls by -56,
// and a bottom of 820 in an 800-pixel window scrolls by 36, to 784.
constexpr const char16_t* kSinglePaneScript[] = {
    u"function ensureSelectedItemVisible() {",
    u"    var item = document.querySelector('div.layout-item-selected');",
    u"    if (!item) return;",
    u"    var rect = item.getBoundingClientRect();",
    u"    if (rect.top < 16) {",
    u"        window.scrollBy(0, rect.top - 16);",
    u"    } else if (rect.bottom > window.innerHeight - 16) {",
    u"        window.scrollBy(0, rect.bottom - (window.innerHeight - 16));",
    u"    }",
    u"}",
    u"function setMenuOpenState(id, open) {",
    u"    var block = document.getElementById('bc' + id);",
    u"    if (!block) return;",
    u"    block.classList.remove('layout-item-menu-open');",
    u"    if (open) block.classList.add('layout-item-menu-open');",
    u"    var button = block.querySelector('.layout-dropbtn');",
    u"    if (button) button.setAttribute('aria-expanded', open ? 'true' : 'false');",
    u"}",
    u"function onShowDropdownMenu(event, id) {",
    u"    event.stopPropagation();",
    u"    var menu = document.getElementById('menu-' + id);",
    u"    var wasOpen = menu && menu.className.indexOf('show') >= 0;",
    u"    closeDropdownMenus();",
    u"    if (menu && !wasOpen) {",
    u"        menu.className = 'layout-dropdown-content layout-popup-menu show';",
    u"        setMenuOpenState(id, true);",
    u"    }",
    u"}",
    u"function onDropdownMenuItemClick(event) {",
    u"    event.stopPropagation();",
    u"    closeDropdownMenus();",
    u"}",
    u"function closeDropdownMenus() {",
    u"    var menus = document.querySelectorAll('.layout-dropdown-content');",
    u"    for (var i = 0; i < menus.length; i++) {",
    u"        menus[i].className = 'layout-dropdown-content layout-popup-menu';",
    u"        setMenuOpenState(menus[i].id.substring(5), false);",
    u"    }",
    u"}",
    u"document.addEventListener('click', function() { closeDropdownMenus(); });",
    u"setTimeout(ensureSelectedItemVisible, 50);",
    u"function onClickItem(event) {",
    u"    var index = getItemIndex(event.target);",
    u"    selectItem(index);",
    u"    window.location.href = 'I-' + index;",
    u"}",
};

// The tap leaves the marks alone, since pane blocks are never marked; it reports only which pane
// was tapped.
constexpr const char16_t* kMultipleLayoutScript[] = {
    u"function onClickItem(event) {",
    u"    window.location.href = 'I-' + getItemIndex(event.target);",
    u"}",
};

// The mark moves first and navigation follows 100 milliseconds later, which gives the browser time
// to paint the new choice before the page is left.
constexpr const char16_t* kSelectorScript[] = {
    u"function onClickItem(event) {",
    u"    var index = getItemIndex(event.target);",
    u"    selectItem(index);",
    u"    setTimeout(function() { onItemSelected(index); }, 100);",
    u"}",
    u"function onItemSelected(index) {",
    u"    window.location.href = 'I-' + index;",
    u"}",
};

/// Each block is tapped by a click, and by Return or Space once Tab has given it the keyboard (a
/// key on its menu's button or links is theirs). A block without a menu is a button to assistive
/// technology; one with a menu holds that button.
constexpr const char16_t* kOnClickListeners[] = {
    u"function onItemKey(event) {",
    u"    if ((event.key !== 'Enter' && event.key !== ' ') || event.target !== event.currentTarget) return;",
    u"    event.preventDefault();",
    u"    event.currentTarget.click();",
    u"}",
    u"function addOnClickListeners() {",
    u"    var divs = document.getElementsByTagName('div');",
    u"    for (var i = 0; i < divs.length; i++) {",
    u"        if (divs[i].className.indexOf('layout-item-block') < 0) continue;",
    u"        divs[i].addEventListener('click', onClickItem);",
    u"        divs[i].tabIndex = 0;",
    u"        divs[i].addEventListener('keydown', onItemKey);",
    u"        if (!divs[i].querySelector('.layout-dropbtn')) divs[i].setAttribute('role', 'button');",
    u"    }",
    u"}",
    u"addOnClickListeners();",
};

} // namespace

void LayoutDisplayWriter::writeJavaScriptAtEndOfSinglePaneLayoutPage() {
    addLine(u"<script>");
    addLines(kItemIndexFunction);
    addLines(kChangeItemFunction);
    // selectItem compares text with text, because the index cut from an id is a string while the
    // loop counter is a number. changeItem replaces the whole class attribute, so a block's
    // menu-open class goes too.
    addLines(kSinglePaneScript);
    addOnClickListeners();
    addLine(u"</script>");
}

// kChangeItemFunction is left out because nothing in this page's script calls selectItem.
void LayoutDisplayWriter::writeJavaScriptAtEndOfMultipleLayoutPage() {
    addLine(u"<script>");
    addLines(kItemIndexFunction);
    addLines(kMultipleLayoutScript);
    addOnClickListeners();
    addLine(u"</script>");
}

void LayoutDisplayWriter::writeJavaScriptAtEndOfBookCollectionSelectorPage() {
    addLine(u"<script>");
    addLines(kItemIndexFunction);
    addLines(kChangeItemFunction);
    addLines(kSelectorScript);
    // Needs an onClickItem in the same script element, here the one from kSelectorScript; the
    // listeners refer to it by name.
    addOnClickListeners();
    addLine(u"</script>");
}

// Only writes the text of the script. The last line of the array is the call that attaches the
// listeners when the browser runs it.
void LayoutDisplayWriter::addOnClickListeners() { addLines(kOnClickListeners); }

} // namespace rizezivor
