// The audio download page. A tap leaves the page as the link code of the nearest element with
// an id from the element whose listener fired ("SELECT-ALL", "CHECKBOX-n", "ITEM-n"); the other
// functions are the ones the update scripts of the downloads screen call. They do nothing for
// a row that is not on the page.
function onClickItem(event) {
    event.stopPropagation();
    var element = event.currentTarget;
    while (element && !element.id) {
        element = element.parentElement;
    }
    if (element) {
        window.location.href = element.id;
    }
}

function changeCheckbox(index, value) {
    var image = document.getElementById('IMG-CHECKBOX-' + index);
    if (image) {
        updateCheckboxImage(image, value);
    }
    updateItemSelected(index, value);
}

function changeSelectAllCheckbox(value) {
    updateCheckboxImage(getSelectAllCheckboxElement(), value);
}

function getSelectAllCheckboxElement() {
    return document.getElementById('IMG-SELECT-ALL');
}

function selectAllCheckboxes() {
    updateCheckboxImage(getSelectAllCheckboxElement(), true);
    var images = document.querySelectorAll('[id^="IMG-CHECKBOX-"]');
    for (var i = 0; i < images.length; i++) {
        updateCheckboxImage(images[i], true);
    }
    updateAllItemsSelected(true);
}

function deselectAllCheckboxes() {
    updateCheckboxImage(getSelectAllCheckboxElement(), false);
    var images = document.querySelectorAll('[id^="IMG-CHECKBOX-"]');
    for (var i = 0; i < images.length; i++) {
        updateCheckboxImage(images[i], false);
    }
    updateAllItemsSelected(false);
}

function hideItemDownloadDoneIcon(index) {
    var image = document.getElementById('IMG-ICON-' + index);
    if (image && typeof image.getAttribute('src') === 'string' && image.getAttribute('src').indexOf('ic_download_done') >= 0) {
        image.classList.add('hidden');
    }
}

function showItemDownloadDoneIcon(index) {
    var image = document.getElementById('IMG-ICON-' + index);
    if (image) {
        image.classList.remove('hidden');
        image.setAttribute('src', '@DOWNLOAD_DONE@');
    }
}

function updateCheckboxImage(image, value) {
    image.setAttribute('src', value ? '@CHECKBOX_TICKED@' : '@CHECKBOX_UNTICKED@');
}

function updateItemProgress(index, message, percent) {
    updateItemInfo(index, message);
    updateItemProgressBar(index, percent);
    if (percent > 0) {
        updateItemPending(index, false);
        updateItemDownloading(index, true);
    }
}

function updateItemDownloadPending(index, message) {
    hideItemDownloadDoneIcon(index);
    updateItemInfo(index, message);
    updateItemPending(index, true);
}

function updateItemDownloaded(index, message) {
    showItemDownloadDoneIcon(index);
    updateItemProgressBar(index, 100);
    updateItemInfo(index, message);
    updateItemSelected(index, false);
    updateItemPending(index, false);
    updateItemDownloading(index, false);
}

function updateMultipleItemsDownloaded(index, message, percent) {
    updateItemProgressBar(index, percent);
    updateItemInfo(index, message);
}

function updateAllItemsSelected(value) {
    var items = document.querySelectorAll('[id^="ITEM-"]');
    for (var i = 0; i < items.length; i++) {
        items[i].classList.remove('download-item-selected');
        if (value && items[i].classList.contains('selectable')) {
            items[i].classList.add('download-item-selected');
        }
    }
}

function updateItemClass(index, className, value) {
    var item = document.getElementById('ITEM-' + index);
    if (item) {
        item.classList.remove(className);
        if (value) {
            item.classList.add(className);
        }
    }
}

function updateItemSelected(index, value) {
    updateItemClass(index, 'download-item-selected', value);
}

function updateItemDownloading(index, value) {
    updateItemClass(index, 'download-item-downloading', value);
}

function updateItemPending(index, value) {
    updateItemClass(index, 'download-item-pending', value);
}

function updateItemInfo(index, text) {
    var info = document.getElementById('INFO-' + index);
    if (info) {
        info.textContent = text;
    }
}

function updateItemProgressBar(index, percent) {
    var bar = document.getElementById('PROGRESS-' + index);
    if (bar) {
        bar.style.width = percent + '%';
    }
}

function updateItemNotDownloaded(index, message) {
    hideItemDownloadDoneIcon(index);
    updateItemProgressBar(index, 0);
    updateItemInfo(index, message);
    updateItemSelected(index, false);
    updateItemPending(index, false);
    updateItemDownloading(index, false);
}

var clickables = document.querySelectorAll('.download-item, .download-item-checkbox, .download-select-all-items');
for (var i = 0; i < clickables.length; i++) {
    clickables[i].addEventListener('click', onClickItem, false);
}
