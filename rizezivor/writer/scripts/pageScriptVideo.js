// Video players of app pages. Elements are built with DOM calls: addresses are never parsed
// as markup. Online videos play only from https addresses; other pages run in a sandboxed frame.
function isSecureVideoUrl(url) {
    return /^https:\/\/[^\s]+$/i.test(String(url));
}

function emptyElement(element) {
    while (element.firstChild) {
        element.removeChild(element.firstChild);
    }
}

function playOnlineVideo(id, url) {
    var container = document.getElementById(id);
    if (!container || !isSecureVideoUrl(url)) {
        return;
    }
    emptyElement(container);
    if (url.indexOf('.m3u8') >= 0) {
        var video = document.createElement('video');
        video.controls = true;
        video.id = 'video-' + Date.now();
        container.appendChild(video);
        if (typeof Hls !== 'undefined' && Hls.isSupported()) {
            var hls = new Hls();
            hls.loadSource(url);
            hls.attachMedia(video);
            hls.on(Hls.Events.MANIFEST_PARSED, function() {
                video.play();
            });
        } else if (video.canPlayType('application/vnd.apple.mpegurl')) {
            video.src = url;
            video.addEventListener('canplay', function() {
                video.play();
            });
        }
    } else {
        var frame = document.createElement('iframe');
        frame.setAttribute('frameborder', '0');
        frame.setAttribute('referrerpolicy', 'strict-origin-when-cross-origin');
        frame.setAttribute('webkitallowfullscreen', '');
        frame.setAttribute('mozallowfullscreen', '');
        frame.setAttribute('allowfullscreen', '');
        frame.setAttribute('allow', 'autoplay; fullscreen');
        frame.setAttribute('sandbox', 'allow-scripts allow-same-origin allow-presentation');
        frame.src = url;
        container.appendChild(frame);
    }
}

function playVideoFile(id, filename) {
    var container = document.getElementById(id);
    if (!container) {
        return;
    }
    emptyElement(container);
    var video = document.createElement('video');
    video.controls = true;
    video.autoplay = true;
    var source = document.createElement('source');
    source.src = filename;
    source.type = 'video/mp4';
    video.appendChild(source);
    container.appendChild(video);
}

function resetVideo(id, url) {
    var container = document.getElementById(id);
    if (container) {
        emptyElement(container);
    }
}
