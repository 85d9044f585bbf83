(function () {
    // Each collection block wholly in view: its name, whether it is marked and whether it has
    // the keyboard, its middle, the middle of its menu button and of the links of its menu while
    // that is open; told again as the keyboard moves.
    function spots() {
        var out = [], height = window.innerHeight;
        function middle(element) {
            var box = element ? element.getBoundingClientRect() : null;
            if (!box || box.width < 1 || box.top < 0 || box.bottom > height) return null;
            return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
        }
        document.querySelectorAll('div.layout-item-block').forEach(function (block) {
            var at = middle(block);
            if (!at) return;
            var name = block.querySelector('.layout-item-name');
            var item = { name: name ? name.textContent.trim() : '', at: at,
                         selected: block.classList.contains('layout-item-selected'),
                         focused: block === document.activeElement, links: {} };
            var button = middle(block.querySelector('.layout-dropbtn'));
            if (button) item.menu = button;
            block.querySelectorAll('.layout-dropdown-content.show a[href]').forEach(function (link) {
                var spot = middle(link);
                if (spot) item.links[link.getAttribute('href')] = spot;
            });
            out.push(item);
        });
        try { window.webkit.messageHandlers.kavLayoutSpots.postMessage(out); } catch (e) {}
    }
    var timer = null;
    function later() { clearTimeout(timer); timer = setTimeout(spots, 100); }
    window.addEventListener('scroll', later, { passive: true });
    window.addEventListener('resize', later);
    // After the page's own click handlers have opened or closed a menu (they stop the click
    // from rising: it is heard on its way down).
    document.addEventListener('click', later, true);
    document.addEventListener('focusin', later);
    spots();
})();
